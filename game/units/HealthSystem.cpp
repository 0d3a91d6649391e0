/*
 * Runs a unit's life cycle from initial health through hits and revivals to final death. Damage
 * takes a life when health runs out, then either starts the Revive routine or calls FinalDeath.
 * While Revive waits, isAlive stays true and isReviving blocks further hits. ForceKill can cut
 * that wait short, so it has to undo what Revive had set up.
 */
#include "game/units/HealthSystem.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/factory/Gravestone.h"
#include "game/flow/GameConstants.h"
#include "game/units/BattleServices.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"

namespace game {

void HealthSystem::Describe(engine::TypeBuilder<HealthSystem>& t) { t.Field("armor", &HealthSystem::armor).Range(engine::ranges::kAmount); }

void HealthSystem::InitHealthSystem(Unit* owningUnit) {
    owner = owningUnit;
    unitData = owningUnit != nullptr ? owningUnit->UnitData : nullptr;
    ResetHealthStats();
}

// Rebuilds the state from the unit data, and does nothing without it. Bonuses apply on the player
// layer only, so the layer must be set before this runs.
void HealthSystem::ResetHealthStats() {
    if (unitData == nullptr) return;
    reviveTime = unitData->ReviveTime;
    isAlive = true;
    isReviving = false;
    isInvulnerable = false;
    reviveTemplate = unitData->ReviveTemplate;

    battle::MinionBonuses bonus;
    if (gameObject()->layer() != kPlayerLayer) bonus = {};
    else bonus = battle::PlayerMinionBonuses();

    // Health 100 with a bonus of 1.2 gives 120 for both values.
    maxHP = hp = std::max(bonus.health * unitData->Health, GameConstants::minHealth);
    // Without a grave template the unit cannot revive, so it gets one life whatever the data and
    // bonuses say.
    life = reviveTemplate == nullptr ? 1 : std::max(unitData->Life + bonus.life, GameConstants::minLife);
    OnHealthInitialized.Invoke();
}

void HealthSystem::Damage(Unit* attacker, float damage, DamageTypes damageType) {
    if (!isAlive || isReviving || isInvulnerable) return;
    // Armour 4 turns a hit of 10 into 6, and a hit that armour would swallow still deals
    // minDamage. True damage skips both the armour and that minimum.
    if (damageType != DamageTypes::True) damage = std::max(damage - armor, GameConstants::minDamage);
    hp -= damage;
    OnDamageTaken.Invoke(attacker, damage, damageType);
    if (hp > 0.0f) return;
    // A listener of the killing hit (a revival ability, a forced kill) may have settled it already.
    if (!isAlive || isReviving) return;

    if (unitData != nullptr) {
        battle::PlaySFX(unitData->DeathSFX, 1.0f, 256, 1, true);
        engine::Vector3 p = transform()->position();
        battle::SpawnVFX(unitData->DeathVFX, {p.x, p.y}, 1.0f);
    }
    // With 2 lives, the first killing hit leaves 1 and starts a revival, and the next leaves 0 and
    // falls through to the final death.
    life -= 1;
    if (life > 0) {
        reviveRoutine_ = StartRoutine(Revive());
        return;
    }
    if (attacker != nullptr) attacker->IncreaseKillCounter(1);
    FinalDeath();
}

engine::Routine HealthSystem::Revive() {
    isReviving = true;
    OnReviving.Invoke();

    // The place of death is remembered across the wait, so the unit rises at its grave even if it
    // was moved meanwhile.
    engine::Vector3 at = transform()->position();
    engine::Transform* visual = owner != nullptr ? owner->ObjToFlip.get() : nullptr;
    if (visual != nullptr) visual->gameObject()->SetActive(false);
    lastCreatedGrave = nullptr;
    if (reviveTemplate != nullptr) {
        lastCreatedGrave = battle::SpawnGeneric(reviveTemplate->Key, reviveTemplate->gameObject(), {at.x, at.y});
    }

    co_await engine::WaitForSeconds(reviveTime);

    // A stopped routine never gets here, which is why ForceKill repeats the clean-up of flag,
    // visual and grave.
    isReviving = false;
    hp = maxHP;
    transform()->SetPosition({at.x, at.y, 0.0f});
    if (visual != nullptr) visual->gameObject()->SetActive(true);
    if (engine::GameObject* grave = lastCreatedGrave.get()) grave->SetActive(false);
    reviveRoutine_ = {};
    OnRevived.Invoke();
}

// The state is settled before the events go out, so listeners see a dead unit and any Damage call
// they make returns at once.
void HealthSystem::FinalDeath() {
    hp = 0.0f;
    isAlive = false;
    OnDeath_Unit.Invoke(owner);
    OnDeath.Invoke();
}

// Ignores remaining lives and invulnerability, and credits no kill.
void HealthSystem::ForceKill() {
    // Only a revival in progress owns its grave: a grave of an earlier revival is back in the
    // pool and may stand for another unit by now.
    if (isReviving) {
        if (reviveRoutine_) StopRoutine(reviveRoutine_);
        reviveRoutine_ = {};
        isReviving = false;
        if (owner != nullptr) {
            if (engine::Transform* visual = owner->ObjToFlip.get()) visual->gameObject()->SetActive(true);
        }
        if (engine::GameObject* grave = lastCreatedGrave.get()) grave->SetActive(false);
    }
    FinalDeath();
}

// Healing 30 at 90 of 100 stops at 100, yet listeners are told 30.
void HealthSystem::Heal(float amount) {
    hp = std::min(hp + amount, maxHP);
    OnHeal.Invoke(amount);
}

// The maximum never drops below 1. Current health follows when asked to, or when it would exceed
// the new maximum: 80 of 100 changed by -30 becomes 50 of 50.
void HealthSystem::ModifyMaxHP(float amount, bool updateCurrentHealth) {
    maxHP = std::max(maxHP + amount, 1.0f);
    if (updateCurrentHealth || hp > maxHP) hp = maxHP;
    OnMaxHealthChanged.Invoke(maxHP);
}

void HealthSystem::SetInvulnerable(bool invulnerable) {
    isInvulnerable = invulnerable;
    OnInvulnerableChange.Invoke(invulnerable);
}

void HealthSystem::OnDestroy() {
    OnDamageTaken.RemoveAllListeners();
    OnDeath.RemoveAllListeners();
    OnRevived.RemoveAllListeners();
    OnReviving.RemoveAllListeners();
}

}  // namespace game
