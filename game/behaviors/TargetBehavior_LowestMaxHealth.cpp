/*
 * Targets by smallest GetHP, with the same rule and key as TargetBehavior_LowestHealth.
 */
#include "game/behaviors/TargetBehavior_LowestMaxHealth.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collider2D.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

using engine::Vector2;

Unit* TargetBehavior_LowestMaxHealth::GetTarget(Vector2 positionOverride, float detectionRange, engine::LayerMask targetLayers) {
    // A lone find is returned without comparing health. Among several, 30, 80 and 10 give the one
    // at 10, and a unit without Health counts as 0.
    return Pick(Find(positionOverride, detectionRange, targetLayers), PickRule{false, INFINITY, false, true, false},
                [](const engine::Collider2D*, Unit* u) { return (u->Health != nullptr ? u->Health->GetHP() : 0.0f); });
}

void TargetBehavior_LowestMaxHealth::Describe(engine::TypeBuilder<TargetBehavior_LowestMaxHealth>& t) {
    t.Base<TargetBehavior>();
}

}  // namespace game
