/*
 * Runs the champion's special rules on top of its ordinary unit. InitOverlord copies what it needs
 * from the unit and its type and listens for the unit's death, leaving attack and march switched
 * off. OnRebirth switches both on: a routine fires volleys at intervals while FixedUpdate moves
 * the unit upwards until it reaches castleY and kills the boss. OnDeath switches everything off
 * again and ends a running battle as lost. The flags canAttack and canMove are what the routine
 * and the march check.
 */
#include "game/overlord/Overlord.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/attack/AttackSystem.h"
#include "game/factory/VFX.h"
#include "game/flow/GameManager.h"
#include "game/overlord/SO_Overlord.h"
#include "game/powers/PowerSystem.h"
#include "game/projectile/Projectile.h"
#include "game/units/BattleServices.h"
#include "game/units/HealthSystem.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"
#include "game/units/UnitQueries.h"

namespace game {

namespace {
// The march ends this far below the boss's spawn point, at the castle's gate.
constexpr float kCastleGateBelowBoss = 1.5f;
}  // namespace

void Overlord::InitOverlord(const SO_Overlord* newData, Unit* newUnit) {
    // This has to come before unit is replaced, because the old listener is removed through the
    // old unit.
    RemoveAllListeners();
    ResetStats();
    data = newData;
    unit = newUnit;
    if (newUnit == nullptr) {
        world().log().Error("Overlord: no unit to initialise");
        return;
    }
    // Speed, and below it projectile, damage and target layers, are copied once here; later
    // changes to the unit's own values do not reach the march or the volleys.
    moveSpeed = newUnit->moveSpeed;
    if (engine::Animator* animator = newUnit->SpriteAnimator.get()) animator->SetBool("isWalking", true);
    engine::Transform* flip = newUnit->ObjToFlip.get();
    engine::Transform* child = flip != nullptr ? flip->Find("UnitSprite") : nullptr;
    sprite = child != nullptr ? child->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    // The overlord's unit templates carry it. Without one there is nothing to colour, but the
    // champion's death must still lose the battle: the rest is set up all the same.
    if (!sprite) world().log().Error(gameObject()->name() + ": an overlord needs a child named \"UnitSprite\" under its unit's ObjToFlip");
    SetSpriteAlpha(1.0f);
    const SO_Unit* type = newData != nullptr ? newData->Overlord : nullptr;
    projectile = type != nullptr ? type->ProjectileType : nullptr;
    damage = type != nullptr ? type->Damage : 0.0f;
    attackOrigin = newUnit->AttackStyle != nullptr ? newUnit->AttackStyle->AttackOrigin : nullptr;
    targetLayers = newUnit->TargetLayers;
    if (HealthSystem* health = newUnit->Health) {
        health->OnDeath.AddListener(this, [this] { OnDeath(); });
        listening_ = true;
    }
}

void Overlord::ResetStats() {
    hasRebirth = false;
    canAttack = false;
    canMove = false;
    currentSpriteAlpha = 0.1f;
}

void Overlord::RemoveAllListeners() {
    // The flag makes repeated calls harmless: OnDeath, OnDestroy and a new InitOverlord can each
    // come here, and only the first after a subscription does any work.
    if (!listening_) return;
    listening_ = false;
    if (Unit* u = unit.get()) {
        if (u->Health != nullptr) u->Health->OnDeath.RemoveListeners(this);
    }
}

void Overlord::OnDestroy() { RemoveAllListeners(); }

void Overlord::OnDeath() {
    canAttack = false;
    canMove = false;
    RemoveAllListeners();
    if (*attackRoutine_) StopRoutine(*attackRoutine_);
    *attackRoutine_ = {};
    GameManager* gm = GameManager::Instance.get();
    // Only a battle in progress can be lost, so a death in another game state leaves that state
    // alone.
    if (gm != nullptr && gm->GetGameState() == GameState::GameStart) gm->SetGameState(GameState::GameEndLose);
}

void Overlord::OnRebirth() {
    const engine::Vector3 at = transform()->position();
    if (data != nullptr && data->RebirthVFX != nullptr) battle::SpawnVFX(data->RebirthVFX, {at.x, at.y}, 1.0f);
    if (const engine::Transform* bossSpawn = BossSpawnPoint()) {
        castleY = bossSpawn->position().y - kCastleGateBelowBoss;
    } else {
        // No wave timeline: the march ends at the castle gate under the top of the field.
        const GameManager* gm = GameManager::Instance.get();
        // With no boss spawn point and no game manager either, the march ends at 23.0 - 1.5 =
        // 21.5.
        castleY = (gm != nullptr ? gm->Boundary_Top : 23.0f) - kCastleGateBelowBoss;
    }
    hasRebirth = true;
    canAttack = true;
    canMove = true;
    // Reborn, the overlord is whole again, whatever the progress showed.
    SetSpriteAlpha(maxAlpha);
    // A second rebirth replaces the running routine; two at once would double the volleys.
    if (*attackRoutine_) StopRoutine(*attackRoutine_);
    *attackRoutine_ = StartRoutine(AttackRoutine());
}

void Overlord::OnRebirthProgress(float percentage) {
    // With the default limits of 0.1 and 1.0, a progress of 0.03 still shows the sprite at 0.1,
    // 0.5 shows as 0.5, and anything above 1 as 1.0.
    currentSpriteAlpha = std::clamp(percentage, minAlpha, maxAlpha);
    SetSpriteAlpha(currentSpriteAlpha);
}

void Overlord::SetSpriteAlpha(float alpha) {
    if (engine::SpriteRenderer* s = sprite.get()) s->color = engine::Color{1.0f, 1.0f, 1.0f, alpha};
}

void Overlord::FixedUpdate() {
    if (!hasRebirth || !canMove) return;
    // The unit's transform is the one that moves; the overlord's own is used only when the unit is
    // gone.
    engine::Transform* t = unit ? unit->transform() : transform();
    engine::Vector3 p = t->position();
    p.y += moveSpeed * world().time().fixedDeltaTime;
    t->SetPosition(p);
    if (p.y < castleY) return;
    // Cleared before the kill, so the following fixed steps return early and the boss is killed
    // once per march.
    canMove = false;
    if (const Unit* boss = Boss()) {
        if (boss->Health != nullptr) boss->Health->ForceKill();
    }
}

engine::Routine Overlord::AttackRoutine() {
    while (canAttack) {
        // The wait comes first, so the first volley falls one full interval after the rebirth, not
        // at the moment of it.
        co_await engine::WaitForSeconds(attackInterval);
        FireVolley();
    }
}

void Overlord::FireVolley() {
    Unit* owner = unit.get();
    if (owner == nullptr || projectile == nullptr) return;
    const engine::Vector3 at = transform()->position();
    const engine::Transform* origin = attackOrigin.get();
    // Shots start at the attack origin when there is one, but the range below is measured from the
    // overlord's own position.
    const engine::Vector3 from = origin != nullptr ? origin->position() : at;
    for (Unit* target : UnitsInCircle(world(), {at.x, at.y}, attackRange, targetLayers)) {
        if (!target->IsUnitAlive()) continue;
        Projectile* shot = battle::SpawnProjectile(projectile);
        // A failed spawn ends the whole volley, not just this target's shot; the next interval
        // tries again.
        if (shot == nullptr) return;
        shot->InitializeProjectile(owner, target, damage, {from.x, from.y}, targetLayers);
    }
}

const Unit* Overlord::Boss() const { return battle::Boss(); }
const engine::Transform* Overlord::BossSpawnPoint() const { return battle::BossSpawnPoint(); }

void Overlord::Describe(engine::TypeBuilder<Overlord>& t) {
    t.Field("Powers", &Overlord::Powers)
        .Field("minAlpha", &Overlord::minAlpha).Range(engine::ranges::kFraction)
        .Field("maxAlpha", &Overlord::maxAlpha).Range(engine::ranges::kFraction)
        .Field("attackInterval", &Overlord::attackInterval).Range(0.01, 3600)
        .Field("attackRange", &Overlord::attackRange).Range(engine::ranges::kDistance);
    t.Method("OnRebirth", &Overlord::OnRebirth)
        .Method("OnRebirthProgress", &Overlord::OnRebirthProgress);
}

}  // namespace game
