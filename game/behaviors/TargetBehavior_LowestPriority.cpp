/*
 * Targets the unit whose type has the smallest Priority in the search circle.
 */
#include "game/behaviors/TargetBehavior_LowestPriority.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collider2D.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"

namespace game {

using engine::Vector2;

Unit* TargetBehavior_LowestPriority::GetTarget(Vector2 positionOverride, float detectionRange, engine::LayerMask targetLayers) {
    // Priority is cast because Pick compares floats. A unit without UnitData counts as 0, so it
    // goes ahead of positive priorities; 3, 1 and 2 give the 1.
    return Pick(Find(positionOverride, detectionRange, targetLayers), PickRule{false, INFINITY, false, true, false},
                [](const engine::Collider2D*, Unit* u) { return (u->UnitData != nullptr ? static_cast<float>(u->UnitData->Priority) : 0.0f); });
}

void TargetBehavior_LowestPriority::Describe(engine::TypeBuilder<TargetBehavior_LowestPriority>& t) {
    t.Base<TargetBehavior>();
}

}  // namespace game
