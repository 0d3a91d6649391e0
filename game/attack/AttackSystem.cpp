/*
 * Computes a unit's fighting numbers and carries an attack from launch to damage. InitAttackSystem
 * stores the owner and its type, then ResetAttackStats derives the numbers, and does so again on
 * each enable. Attack starts the cooldown and calls the virtual AttackLaunch, which subclasses use
 * to reach DealDamage.
 */
#include "game/attack/AttackSystem.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/factory/VFX.h"
#include "game/flow/GameConstants.h"
#include "game/units/BattleServices.h"
#include "game/units/HealthSystem.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"

namespace game {

void AttackSystem::Describe(engine::TypeBuilder<AttackSystem>& t) {
    t.Field("AttackOrigin", &AttackSystem::AttackOrigin).Field("lifeStealVFX", &AttackSystem::lifeStealVFX);
}

int AttackSystem::SideLayer() const {
    return owner != nullptr ? owner->gameObject()->layer() : gameObject()->layer();
}

void AttackSystem::InitAttackSystem(Unit* owningUnit) {
    owner = owningUnit;
    unitData = owningUnit != nullptr ? owningUnit->UnitData : nullptr;
    ResetAttackStats();
}

// An enable before InitAttackSystem changes nothing, since there is no unit type yet. Bonuses are
// looked up for the player's side only; other units use a default-constructed set.
void AttackSystem::ResetAttackStats() {
    if (unitData == nullptr) return;
    battle::MinionBonuses bonus;
    if (SideLayer() == kPlayerLayer) bonus = battle::PlayerMinionBonuses();
    const SO_Unit& d = *unitData;

    damage = std::max(bonus.damage * d.Damage, GameConstants::minDamage);
    damageType = d.DamageType;
    float rate = bonus.aspd * d.AttacksPerSecond;
    // Turns attacks per second into seconds between attacks, so the ASPD limits bound a time: a
    // rate of 2 gives 0.5 before clamping. A rate of zero or less takes the longest wait instead
    // of dividing.
    attackCooldown = rate > 0.0f ? std::clamp(1.0f / rate, GameConstants::minASPD, GameConstants::maxASPD)
                                 : GameConstants::maxASPD;
    attackRange = d.AttackRange;
    if (HasAnyTag(d.tag, MinionTags::Range)) attackRange = std::max(bonus.range * d.AttackRange, GameConstants::minRange);
    attackArea = d.AttackArea;
    if (HasAnyTag(d.tag, MinionTags::Area)) attackArea = std::max(bonus.area * d.AttackArea, GameConstants::minArea);
    critChance = std::min(bonus.crit + d.CritChance, GameConstants::maxCrit);
    critDamage = d.CritDamage;
    // Keeps detection at least 1 beyond the final attack range, so this must follow the range
    // bonus: range 5 with detection 4 gives 6, with detection 8 it stays 8.
    detectionRange = d.DetectionRange > attackRange + 1.0f ? d.DetectionRange : attackRange + 1.0f;
    canMoveAndAttack = d.CanMoveAndAttack;
    moveSpeedWhenAttacking = d.MoveSpeedWhenAttacking;
    // OnDisable can stop Cooldown midway, before it clears this flag; without the reset the unit
    // could not attack after being enabled again.
    isAttackOnCooldown = false;
    VFX_Crit = d.CritVFX;
    OnAttackInitialized.Invoke();
}

void AttackSystem::OnEnable() { ResetAttackStats(); }

// A switched-off attack system stops its cooldown and extra launches; the next enable resets.
void AttackSystem::OnDisable() { StopAllRoutines(); }

// The cooldown is spent even when the launch does nothing, as no target check happens here.
void AttackSystem::Attack(Unit* target) {
    if (isAttackOnCooldown) return;
    StartRoutine(Cooldown(attackCooldown));
    OnAttackLaunch.Invoke(target);
    AttackLaunch(target);
}

engine::Routine AttackSystem::Cooldown(float seconds) {
    isAttackOnCooldown = true;
    co_await engine::WaitForSeconds(seconds);
    isAttackOnCooldown = false;
}

void AttackSystem::AttackLaunch(Unit*) {}

void AttackSystem::DealDamage(Unit* target, float newDamage, DamageTypes damageTypeOverride) {
    if (target == nullptr) return;
    int roll = world().random().Range(1, 101);
    // A critChance of 0.25 becomes 25, so rolls 1 to 25 crit; at 0 no roll does.
    if (static_cast<int>(std::floor(critChance * 100.0f)) >= roll) {
        battle::SpawnVFX(VFX_Crit, target->position2D(), 1.0f);
        newDamage *= critDamage;
        OnCrit.Invoke(newDamage);
    }
    // The crit multiplier is already in the amount that the target and the later listeners get.
    if (target->Health != nullptr) target->Health->Damage(owner, newDamage, damageTypeOverride);
    OnDealDamage.Invoke(newDamage);
    if (SideLayer() == kPlayerLayer) battle::CountMinionDamage(unitData, newDamage);
    if (lifeSteal > 0.01f && owner != nullptr && owner->Health != nullptr) {
        owner->Health->Heal(lifeSteal);
        engine::Vector3 p = transform()->position();
        battle::SpawnVFX(lifeStealVFX, {p.x, p.y}, 1.0f);
    }
}

void AttackSystem::OnDestroy() {
    OnAttackLaunch.RemoveAllListeners();
    OnDealDamage.RemoveAllListeners();
}

}  // namespace game
