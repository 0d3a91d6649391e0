/*
 * Targets the find at the greatest distance, using Pick with a larger-wins rule.
 */
#include "game/behaviors/TargetBehavior_Furthest.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collider2D.h"
#include "game/units/Unit.h"

namespace game {

using engine::Vector2;

Unit* TargetBehavior_Furthest::GetTarget(Vector2 positionOverride, float detectionRange, engine::LayerMask targetLayers) {
    // Distances run from this behaviour's own position, even when positionOverride centres the
    // search elsewhere. Finds at 2, 6 and 4 give the one at 6.
    const engine::Vector2 self = position2D();
    return Pick(Find(positionOverride, detectionRange, targetLayers), PickRule{true, 0.0f, false, false, false},
                [&](const engine::Collider2D* c, Unit* u) { return Vector2::Distance(self, PositionOf(c, u)); });
}

void TargetBehavior_Furthest::Describe(engine::TypeBuilder<TargetBehavior_Furthest>& t) { t.Base<TargetBehavior>(); }

}  // namespace game
