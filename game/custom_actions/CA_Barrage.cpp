/*
 * Picks its targets in one go, then fires at them over time from a coroutine. RunAction settles
 * the radius, the damage and the target list; Volley only walks that list. Both early exits call
 * ActionComplete themselves, while on the normal path Volley calls it.
 */
#include "game/custom_actions/CA_Barrage.h"

#include <algorithm>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/attack/AttackSystem.h"
#include "game/projectile/Projectile.h"
#include "game/units/BattleServices.h"
#include "game/units/Unit.h"
#include "game/units/UnitQueries.h"

namespace game {

void CA_Barrage::Describe(engine::TypeBuilder<CA_Barrage>& t) {
    t.Base<CustomActionSystem>()
        .Field("ProjectileTemplate", &CA_Barrage::ProjectileTemplate)
        .Field("DamageModifier", &CA_Barrage::DamageModifier)
        .Field("DamageOverwrite", &CA_Barrage::DamageOverwrite)
        .Field("DamageType", &CA_Barrage::DamageType)
        .Field("TargetLayers", &CA_Barrage::TargetLayers)
        .Field("MaxTargets", &CA_Barrage::MaxTargets)
        .Field("BarrageInterval", &CA_Barrage::BarrageInterval)
        .Field("BarrageSearchRadius", &CA_Barrage::BarrageSearchRadius);
}

void CA_Barrage::RunAction() {
    Unit* owner = owningUnit.get();
    if (owner == nullptr || owner->AttackStyle == nullptr) {
        ActionComplete();
        return;
    }
    const float radius = std::max(BarrageSearchRadius, owner->AttackStyle->attackRange);
    const float damage = DamageOverwrite > 0.0f ? DamageOverwrite : owner->AttackStyle->damage * DamageModifier;
    std::vector<Unit*> found = UnitsInCircle(world(), position2D(), radius, TargetLayers);
    if (found.empty()) {
        ActionComplete();
        return;
    }
    // Clamping at 0 first keeps a negative MaxTargets from turning into a huge size_t. The cut
    // keeps the first units in the order the query gave them.
    found.resize(std::min(found.size(), static_cast<size_t>(std::max(MaxTargets, 0))));
    StartRoutine(Volley({found.begin(), found.end()}, damage));
}

// The list is taken by value so that it lives in the coroutine across the waits. With three living
// targets and 0.1 s, shots leave at 0, 0.1 and 0.2, and the action completes at 0.3.
engine::Routine CA_Barrage::Volley(std::vector<engine::Ref<Unit>> targets, float damage) {
    for (const engine::Ref<Unit>& ref : targets) {
        Unit* t = ref.get();
        // Checked at each turn, since a target can die or vanish during the waits.
        if (t == nullptr || !t->IsUnitAlive()) continue;
        if (Projectile* p = battle::SpawnProjectile(ProjectileTemplate)) {
            p->InitializeProjectile(owningUnit.get(), t, damage, position2D(), TargetLayers);
        }
        co_await engine::WaitForSeconds(BarrageInterval);
    }
    ActionComplete();
}

}  // namespace game
