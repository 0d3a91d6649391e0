/*
 * Targets the unit whose GetHP is largest in the search circle.
 */
#include "game/behaviors/TargetBehavior_HighestMaxHealth.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collider2D.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

using engine::Vector2;

Unit* TargetBehavior_HighestMaxHealth::GetTarget(Vector2 positionOverride, float detectionRange, engine::LayerMask targetLayers) {
    // A unit without Health counts as 0, which never beats the starting 0. Among several finds,
    // health of 20, 50 and 50 gives the first 50.
    return Pick(Find(positionOverride, detectionRange, targetLayers), PickRule{true, 0.0f, false, true, false},
                [](const engine::Collider2D*, Unit* u) { return (u->Health != nullptr ? u->Health->GetHP() : 0.0f); });
}

void TargetBehavior_HighestMaxHealth::Describe(engine::TypeBuilder<TargetBehavior_HighestMaxHealth>& t) {
    t.Base<TargetBehavior>();
}

}  // namespace game
