/*
 * Replaces random units near the boss with PromotedUnit, at a pace set by the boss's health.
 * OnEnable starts a loop that asks GetInterval how long to wait and then calls PromoteUnit, which
 * gathers candidates, kills one and spawns the new unit in its place. Both steps reach the boss
 * through owner, cached in Awake. The wait is fixed when it begins, so damage taken during it
 * shortens the next one, not the current one.
 */
#include "game/waves/Boss_PromoteUnit.h"

#include <algorithm>
#include <vector>

#include "engine/content/FieldRange.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/factory/ObjectFactory.h"
#include "game/factory/VFX.h"
#include "game/units/SO_Unit.h"
#include "game/units/BattleServices.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void Boss_PromoteUnit::Describe(engine::TypeBuilder<Boss_PromoteUnit>& t) {
    t.Field("MinInterval", &Boss_PromoteUnit::MinInterval).Range(engine::ranges::kSeconds)
        .Field("MaxInterval", &Boss_PromoteUnit::MaxInterval).Range(engine::ranges::kSeconds)
        .Field("SearchRadius", &Boss_PromoteUnit::SearchRadius).Range(engine::ranges::kDistance)
        .Field("TargetLayers", &Boss_PromoteUnit::TargetLayers)
        .Field("PromotedUnit", &Boss_PromoteUnit::PromotedUnit)
        .Field("VFX_Promote", &Boss_PromoteUnit::VFX_Promote);
}

void Boss_PromoteUnit::Awake() { owner = GetComponent<Unit>(); }

void Boss_PromoteUnit::OnEnable() { StartRoutine(StartTick()); }

float Boss_PromoteUnit::GetInterval() const {
    const Unit* self = owner.get();
    float share = 1.0f;
    if (self != nullptr && self->Health != nullptr && self->Health->maxHP > 0.0f) {
        share = std::clamp(self->Health->hp / self->Health->maxHP, 0.0f, 1.0f);
    }
    // Linear in the health share: with 1 and 60 seconds, a boss at half health waits 1 + 59 * 0.5
    // = 30.5 seconds. Without a unit, a Health or a positive maximum the share stays 1 and the
    // wait is MaxInterval.
    return MinInterval + (MaxInterval - MinInterval) * share;
}

engine::Routine Boss_PromoteUnit::StartTick() {
    while (true) {
        // Intervals of 0 would promote every frame: one a fixed step at the most.
        co_await engine::WaitForSeconds(std::max(GetInterval(), world().time().fixedDeltaTime));
        PromoteUnit();
    }
}

void Boss_PromoteUnit::PromoteUnit() {
    Unit* self = owner.get();
    if (self == nullptr || PromotedUnit == nullptr) return;
    const std::vector<engine::Collider2D*> found =
        world().GetSystem<engine::Physics2D>().OverlapCircleAll(self->position2D(), SearchRadius, TargetLayers);
    if (found.size() < 2) return;
    std::vector<Unit*> candidates;
    for (engine::Collider2D* c : found) {
        if (c->gameObject() == self->gameObject()) continue;
        Unit* u = c->gameObject()->GetComponent<Unit>();
        // Units that are already of the promoted kind are passed over, so a turn is not spent on
        // replacing one with its like.
        if (u == nullptr || u->UnitData == PromotedUnit) continue;
        candidates.push_back(u);
    }
    if (candidates.empty()) return;
    Unit* pick = candidates[static_cast<size_t>(world().random().Range(0, static_cast<int>(candidates.size())))];
    // Read before the blow, so the new unit and the effect appear where the soldier stood,
    // whatever its death does to the object.
    const engine::Vector2 at = pick->position2D();
    // The soldier steps out of the ranks to come back knighted: no blow of the boss's, so nothing
    // answers it (a soldier that reflects damage would send the whole of it back to the boss).
    if (pick->Health != nullptr) pick->Health->Damage(nullptr, 9'999'999.0f, DamageTypes::True);
    if (ObjectFactory* factory = ObjectFactory::Instance.get()) factory->SpawnUnitAtPoint(PromotedUnit, at, Prefixes::None);
    battle::SpawnVFX(VFX_Promote, at, 1.0f);
}

}  // namespace game
