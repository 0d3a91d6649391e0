/*
 * Keeps one endless routine going that drops projectiles on units near the boss. Awake caches the
 * boss's Unit in owner, OnEnable starts StartTick, and each pass of that loop waits and then calls
 * LaunchProjectile, which does the search, the draw and the launch. Apart from owner no state
 * passes between turns, so a turn without a valid target ends quietly and the next wait begins.
 */
#include "game/waves/Boss_MoonFall.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/content/FieldRange.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/projectile/Projectile.h"
#include "game/units/BattleServices.h"
#include "game/units/Unit.h"

namespace game {

namespace {
// However the interval is set, one launch a fixed step at the most.
float AtLeastAStep(engine::World& world, float seconds) { return std::max(seconds, world.time().fixedDeltaTime); }
}  // namespace

void Boss_MoonFall::Describe(engine::TypeBuilder<Boss_MoonFall>& t) {
    t.Field("BaseDamage", &Boss_MoonFall::BaseDamage).Range(engine::ranges::kAmount)
        .Field("Interval", &Boss_MoonFall::Interval).Range(engine::ranges::kSeconds)
        .Field("SearchRadius", &Boss_MoonFall::SearchRadius).Range(engine::ranges::kDistance)
        .Field("SpawnDistanceFromTarget", &Boss_MoonFall::SpawnDistanceFromTarget).Range(engine::ranges::kDistance)
        .Field("ProjectileTemplate", &Boss_MoonFall::ProjectileTemplate)
        .Field("TargetLayers", &Boss_MoonFall::TargetLayers);
}

void Boss_MoonFall::Awake() { owner = GetComponent<Unit>(); }

void Boss_MoonFall::OnEnable() { StartRoutine(StartTick()); }

engine::Routine Boss_MoonFall::StartTick() {
    while (true) {
        // The wait comes first, so nothing falls in the moment the boss appears. Interval is read
        // again on each pass; a change takes effect after the wait in progress.
        co_await engine::WaitForSeconds(AtLeastAStep(world(), Interval));
        LaunchProjectile();
    }
}

void Boss_MoonFall::LaunchProjectile() {
    Unit* self = owner.get();
    if (self == nullptr || ProjectileTemplate == nullptr) return;
    const std::vector<engine::Collider2D*> found =
        world().GetSystem<engine::Physics2D>().OverlapCircleAll(self->position2D(), SearchRadius, TargetLayers);
    if (found.empty()) return;
    // The upper bound is exclusive: with 3 hits the draw gives 0, 1 or 2. The check for an empty
    // result above keeps the index valid.
    engine::Collider2D* pick = found[static_cast<size_t>(world().random().Range(0, static_cast<int>(found.size())))];
    Unit* target = pick->gameObject()->GetComponent<Unit>();
    if (target == nullptr || !target->IsUnitAlive()) return;  // no second pick this turn
    const int degrees = world().random().Range(0, 360);
    const float radians = static_cast<float>(degrees) * std::numbers::pi_v<float> / 180.0f;
    const engine::Vector2 at = target->position2D();
    // A point on the circle around the target: 90 degrees at a distance of 5 gives (at.x, at.y +
    // 5).
    const engine::Vector2 from{at.x + std::cos(radians) * SpawnDistanceFromTarget,
                               at.y + std::sin(radians) * SpawnDistanceFromTarget};
    if (Projectile* p = battle::SpawnProjectile(ProjectileTemplate)) p->InitializeProjectile(self, target, BaseDamage, from, TargetLayers);
}

}  // namespace game
