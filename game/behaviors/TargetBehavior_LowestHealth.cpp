/*
 * Targets the unit whose GetHP is smallest in the search circle.
 */
#include "game/behaviors/TargetBehavior_LowestHealth.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collider2D.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

using engine::Vector2;

Unit* TargetBehavior_LowestHealth::GetTarget(Vector2 positionOverride, float detectionRange, engine::LayerMask targetLayers) {
    // INFINITY lets the first finite value take the lead: 40, 15 and 15 give the first 15. A unit
    // without Health counts as 0.
    return Pick(Find(positionOverride, detectionRange, targetLayers), PickRule{false, INFINITY, false, true, false},
                [](const engine::Collider2D*, Unit* u) { return (u->Health != nullptr ? u->Health->GetHP() : 0.0f); });
}

void TargetBehavior_LowestHealth::Describe(engine::TypeBuilder<TargetBehavior_LowestHealth>& t) {
    t.Base<TargetBehavior>();
}

}  // namespace game
