/*
 * Answers each attack launch with a delayed extra projectile. The listener starts a separate
 * coroutine, which waits, checks the target again, rolls the chance and launches from a point on a
 * circle around the target. What belongs to one follow-up lives in its coroutine, so several can
 * wait side by side.
 */
#include "game/abilities/FollowupAttack.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Mathf.h"
#include "engine/core/World.h"
#include "game/attack/AttackSystem.h"
#include "game/factory/VFX.h"
#include "game/projectile/Projectile.h"
#include "game/units/BattleServices.h"

namespace game {

void FollowupAttack::Describe(engine::TypeBuilder<FollowupAttack>& t) {
    t.Field("ProjectileTemplate", &FollowupAttack::ProjectileTemplate).Required()
        .Field("Damage", &FollowupAttack::Damage).Range(engine::ranges::kAmount)
        .Field("FollowupDelay", &FollowupAttack::FollowupDelay).Range(engine::ranges::kSeconds)
        .Field("SpawnRadius", &FollowupAttack::SpawnRadius).Range(engine::ranges::kDistance)
        .Field("SpawnAngleMin", &FollowupAttack::SpawnAngleMin).Range(-360, 360)
        .Field("SpawnAngleMax", &FollowupAttack::SpawnAngleMax).Range(-360, 360)
        .Field("TriggerChance", &FollowupAttack::TriggerChance).Range(0, 100)
        .Field("LaunchVFX", &FollowupAttack::LaunchVFX);
}

void FollowupAttack::Awake() {
    owningUnit = GetComponent<Unit>();
    attackSystem = GetComponent<AttackSystem>();
    if (attackSystem != nullptr) {
        // UnitLife ties the follow-up to the target's present life; a plain pointer would not show
        // that the object was reused during the wait.
        attackSystem->OnAttackLaunch.AddListener(this, [this](Unit* target) { StartRoutine(Followup(UnitLife(target))); });
    }
}

engine::Routine FollowupAttack::Followup(UnitLife life) {
    co_await engine::WaitForSeconds(FollowupDelay);
    Unit* target = life.get();
    // Tested after the wait because the target can fall during it.
    if (target == nullptr || !target->IsUnitAlive() || TriggerChance <= 0 || owningUnit == nullptr) co_return;
    engine::Random& random = world().random();
    // With a chance of 25, a roll of 25 passes and 26 stops here.
    if (random.Range(1, 101) > TriggerChance) co_return;
    const float angle = random.Range(SpawnAngleMin, SpawnAngleMax) * engine::Mathf::Deg2Rad;
    // Measured from where the target stands after the delay. An angle of 90 degrees and a radius
    // of 1.5 give an offset of (0, 1.5).
    const engine::Vector2 at = target->position2D() + engine::Vector2{std::cos(angle), std::sin(angle)} * SpawnRadius;
    Projectile* shot = battle::SpawnProjectile(ProjectileTemplate);
    if (shot == nullptr) co_return;
    shot->InitializeProjectile(owningUnit, target, Damage, at, owningUnit->TargetLayers);
    battle::SpawnVFX(LaunchVFX, at, 1.0f);
}

}  // namespace game
