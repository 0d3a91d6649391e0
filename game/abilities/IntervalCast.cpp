/*
 * Fires a custom action near its object at a steady interval. Awake prepares the interval and the
 * unit, enabling starts the coroutine, and each turn waits before it calls Cast with the current
 * area bonus. Cast settles whose action it is, may skip it during a revive, and picks the point.
 */
#include "game/abilities/IntervalCast.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/custom_actions/CustomActionSystem.h"
#include "game/projectile/Projectile.h"
#include "game/units/BattleServices.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

namespace {
constexpr float kMinInterval = 0.1f;
constexpr float kMinScatter = 0.1f;
}  // namespace

void IntervalCast::Describe(engine::TypeBuilder<IntervalCast>& t) {
    t.Field("CastInterval", &IntervalCast::CastInterval).Range(engine::ranges::kSeconds)
        .Field("SpawnRadius", &IntervalCast::SpawnRadius).Range(engine::ranges::kDistance)
        .Field("RadiusScaleWithMutation", &IntervalCast::RadiusScaleWithMutation)
        .Field("CastDuringRevive", &IntervalCast::CastDuringRevive)
        .Field("ActionObject", &IntervalCast::ActionObject).Required();
}

void IntervalCast::Awake() {
    // Has to happen before Casts reads the value: an interval of 0 becomes 0.1, which keeps a real
    // wait between casts.
    CastInterval = std::max(CastInterval, kMinInterval);
    key = ActionObject != nullptr ? ActionObject->Key : std::string();
    owningUnit = GetComponent<Unit>();
}

void IntervalCast::OnEnable() { StartRoutine(Casts()); }

engine::Routine IntervalCast::Casts() {
    while (gameObject()->activeInHierarchy()) {
        co_await engine::WaitForSeconds(CastInterval);
        Cast(battle::PlayerMinionBonuses().area);
    }
}

void IntervalCast::Cast(float areaBonus) {
    Unit* owner = owningUnit;
    if (owner == nullptr) {
        // The projectile's owner is asked for at each cast and not stored, so owningUnit stays
        // null on a projectile.
        if (const Projectile* ridden = GetComponent<Projectile>()) owner = ridden->GetOwner();
    }
    // A cast skipped here is not made up for; the loop waits another interval. With no owner at
    // all the cast goes ahead.
    if (owner != nullptr && owner->Health != nullptr && owner->Health->isReviving && !CastDuringRevive) return;
    const float scale = RadiusScaleWithMutation ? areaBonus : 1.0f;
    // With scaling on, a radius of 2 and a bonus of 1.5 give 3. Each axis is drawn separately, so
    // a corner point can lie about 4.2 away.
    const float r = std::max(SpawnRadius * scale, kMinScatter);
    engine::Random& random = world().random();
    const engine::Vector3 p = transform()->position();
    const float x = random.Range(-r, r);
    const float y = random.Range(-r, r);
    CustomActionSystem::Fire(ActionObject, {p.x + x, p.y + y}, owner);
}

}  // namespace game
