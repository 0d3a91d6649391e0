/*
 * Moves the unit by a fixed vector when it takes damage, then ignores hits until the cooldown
 * ends. The damage listener stays registered for good, so OnDamageTaken itself checks the cooldown
 * and the enabled state. OnEnable and OnDisable both reset the cooldown, so a reused unit starts
 * ready.
 */
#include "game/abilities/TeleportBackwards.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "game/factory/VFX.h"
#include "game/units/BattleServices.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void TeleportBackwards::Describe(engine::TypeBuilder<TeleportBackwards>& t) {
    t.Field("Cooldown", &TeleportBackwards::Cooldown).Range(engine::ranges::kSeconds)
        .Field("TeleportVector", &TeleportBackwards::TeleportVector)
        .Field("TeleportVFX", &TeleportBackwards::TeleportVFX);
}

void TeleportBackwards::Awake() {
    owningUnit = GetComponent<Unit>();
    if (auto* health = GetComponent<HealthSystem>()) {
        health->OnDamageTaken.AddListener(this, [this](Unit*, float, DamageTypes) { OnDamageTaken(); });
    }
}

void TeleportBackwards::OnEnable() { isCooldown = false; }

void TeleportBackwards::OnDisable() {
    // Stopped by hand so that a wait from before the disable cannot end a later cooldown early.
    if (cooldown_) StopRoutine(cooldown_);
    cooldown_ = {};
    isCooldown = false;
}

void TeleportBackwards::OnDamageTaken() {
    if (isCooldown || owningUnit == nullptr || !isActiveAndEnabled()) return;
    cooldown_ = StartRoutine(CooldownRoutine());
    const engine::Vector2 from = owningUnit->position2D();
    battle::SpawnVFX(TeleportVFX, from, 1.0f);
    // Clamping can shorten the jump or bend it along the border, so the second effect uses the
    // clamped point.
    const engine::Vector2 to = battle::ClampToPlayArea(from + TeleportVector);
    owningUnit->transform()->SetPosition({to.x, to.y, 0.0f});
    battle::SpawnVFX(TeleportVFX, to, 1.0f);
}

engine::Routine TeleportBackwards::CooldownRoutine() {
    isCooldown = true;
    co_await engine::WaitForSeconds(Cooldown);
    isCooldown = false;
    // Dropping the handle keeps OnDisable from stopping a routine that has already finished.
    cooldown_ = {};
}

}  // namespace game
