/*
 * Targets the unit with the largest armour value in the search circle.
 */
#include "game/behaviors/TargetBehavior_HighestArmor.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collider2D.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

using engine::Vector2;

Unit* TargetBehavior_HighestArmor::GetTarget(Vector2 positionOverride, float detectionRange, engine::LayerMask targetLayers) {
    // A unit without Health counts as 0. The value to beat also starts at 0, so among several
    // finds armours 0, 3 and 3 give the first 3.
    return Pick(Find(positionOverride, detectionRange, targetLayers), PickRule{true, 0.0f, false, true, false},
                [](const engine::Collider2D*, Unit* u) { return (u->Health != nullptr ? u->Health->GetArmor() : 0.0f); });
}

void TargetBehavior_HighestArmor::Describe(engine::TypeBuilder<TargetBehavior_HighestArmor>& t) {
    t.Base<TargetBehavior>();
}

}  // namespace game
