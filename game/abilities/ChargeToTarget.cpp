/*
 * Acquiring a target starts a charge, and FixedUpdate then carries the unit forward until it hits,
 * loses its target or falls. Two flags guard this: isCharging covers the dash and canCharge the
 * cooldown, and both must allow a new charge. The cooldown runs as a routine beside the dash, and
 * disabling the component ends both.
 */
#include "game/abilities/ChargeToTarget.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/attack/AttackSystem.h"
#include "game/custom_actions/CustomActionSystem.h"
#include "game/factory/ObjectFactory.h"
#include "game/factory/VFX.h"

namespace game {

void ChargeToTarget::Describe(engine::TypeBuilder<ChargeToTarget>& t) {
    t.Field("ChargeSpeed", &ChargeToTarget::ChargeSpeed).Range(engine::ranges::kSpeed)
        .Field("ChargeCooldown", &ChargeToTarget::ChargeCooldown).Range(engine::ranges::kSeconds)
        .Field("NoMinimumRange", &ChargeToTarget::NoMinimumRange)
        .Field("ChargeVFX", &ChargeToTarget::ChargeVFX)
        .Field("ImpactAction", &ChargeToTarget::ImpactAction);
}

void ChargeToTarget::Start() {
    owningUnit = GetComponent<Unit>();
    if (owningUnit != nullptr) owningUnit->OnTargetAcquire.AddListener(this, [this](Unit* target) { Charge(target); });
}

// Needed besides the initial arming: OnDisable may stop the cooldown routine before it sets
// canCharge again, and the unit would otherwise come back unable to charge.
void ChargeToTarget::OnEnable() { canCharge = true; }

void ChargeToTarget::OnDisable() {
    if (cooldown_) StopRoutine(cooldown_);
    cooldown_ = {};
    isCharging = false;
    chargeTarget = UnitLife();
}

void ChargeToTarget::Charge(Unit* target) {
    Unit* owner = owningUnit;
    if (owner == nullptr || owner->AttackStyle == nullptr || !owner->IsUnitAlive() || !canCharge || isCharging) return;
    if (target == nullptr || !target->IsUnitAlive()) return;
    const engine::Vector2 from = owner->position2D();
    const engine::Vector2 to = target->position2D();
    // The target's radius is added to the attack range. With range 2 and radius 0.5, a target 2.4
    // away is left to the normal attack and one 3 away is charged.
    if (!NoMinimumRange && engine::Vector2::Distance(from, to) <= owner->AttackStyle->GetAttackRange() + target->GetRVORadius()) {
        return;  // already in reach
    }
    chargeTarget = UnitLife(target);
    // The cooldown counts from the start of the dash, not from the impact: with 1 second, a dash
    // of 0.6 leaves 0.4 to wait. If the dash outlasts it, isCharging still blocks a second charge.
    cooldown_ = StartRoutine(StartCooldown());
    isCharging = true;
    if (ChargeVFX != nullptr) {
        if (ObjectFactory* factory = ObjectFactory::Instance.get()) {
            // The trail is drawn lying behind a charge to the right; turned along this one it lies
            // behind the unit whichever way the unit runs.
            const engine::Vector2 d = to - from;
            // A target straight above, at offset (0, 3), gives 90 degrees.
            const float angle = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
            factory->SpawnVFX(ChargeVFX, from, engine::Quaternion::Euler(0, 0, angle), 1.0f);
        }
    }
}

engine::Routine ChargeToTarget::StartCooldown() {
    canCharge = false;
    co_await engine::WaitForSeconds(ChargeCooldown);
    canCharge = true;
    // Drops the handle of the finished routine, so OnDisable does not try to stop it.
    cooldown_ = {};
}

void ChargeToTarget::FixedUpdate() {
    if (!isCharging) return;
    Unit* owner = owningUnit;
    Unit* target = chargeTarget.get();
    // A charger struck down mid-charge lies where it fell: its grave does not slide on.
    if (owner == nullptr || owner->AttackStyle == nullptr || !owner->IsUnitAlive() || target == nullptr ||
        !target->IsUnitAlive()) {
        isCharging = false;
        return;
    }
    const engine::Vector2 from = owner->position2D();
    const engine::Vector2 offset = target->position2D() - from;
    const float d = offset.magnitude();
    // Guards the division when the unit stands exactly on its target; it then stays in place for
    // this step.
    const engine::Vector2 direction = d > 0.00001f ? offset / d : engine::Vector2::zero();
    // The direction is taken anew each step, so the dash follows a moving target. At speed 15 and
    // a step of 0.02 seconds the unit advances 0.3.
    const engine::Vector2 to = from + direction * (ChargeSpeed * world().time().fixedDeltaTime);
    owner->transform()->SetPosition({to.x, to.y, 0.0f});
    // `d` was measured before this step's move, so the impact comes on the step that begins within
    // the target's radius.
    if (d <= target->GetRVORadius()) {
        // Cleared before the action fires, so the dash is already over when the action runs.
        isCharging = false;
        ApplyImpactAction();
    } else if (d > owner->AttackStyle->GetDetectRange() + 1.0f) {
        isCharging = false;  // it got away
    }
}

void ChargeToTarget::ApplyImpactAction() {
    Unit* owner = owningUnit;
    if (ImpactAction == nullptr || owner == nullptr || !owner->IsUnitAlive()) return;
    CustomActionSystem::Fire(ImpactAction, owner->position2D(), owner);
}

}  // namespace game
