/*
 * Targets the closest living unit, measured from this behaviour's own position.
 */
#include "game/behaviors/TargetBehavior_Nearest.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collider2D.h"
#include "game/units/Unit.h"

namespace game {

using engine::Vector2;

Unit* TargetBehavior_Nearest::GetTarget(Vector2 positionOverride, float detectionRange, engine::LayerMask targetLayers) {
    const engine::Vector2 self = position2D();
    // Pick returns a lone find before its loop, so being alive is demanded by two flags. A dead
    // unit at 1 and living ones at 4 and 2.5 give the one at 2.5.
    return Pick(Find(positionOverride, detectionRange, targetLayers), PickRule{false, INFINITY, true, true, true},
                [&](const engine::Collider2D* c, Unit* u) { return Vector2::Distance(self, PositionOf(c, u)); });
}

void TargetBehavior_Nearest::Describe(engine::TypeBuilder<TargetBehavior_Nearest>& t) { t.Base<TargetBehavior>(); }

}  // namespace game
