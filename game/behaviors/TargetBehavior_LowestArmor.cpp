/*
 * Targets the unit with the smallest armour value in the search circle.
 */
#include "game/behaviors/TargetBehavior_LowestArmor.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collider2D.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

using engine::Vector2;

Unit* TargetBehavior_LowestArmor::GetTarget(Vector2 positionOverride, float detectionRange, engine::LayerMask targetLayers) {
    // Starting from INFINITY lets any finite armour win at first; 5, 2 and 2 then give the first
    // 2. A unit without Health counts as 0.
    return Pick(Find(positionOverride, detectionRange, targetLayers), PickRule{false, INFINITY, false, true, false},
                [](const engine::Collider2D*, Unit* u) { return (u->Health != nullptr ? u->Health->GetArmor() : 0.0f); });
}

void TargetBehavior_LowestArmor::Describe(engine::TypeBuilder<TargetBehavior_LowestArmor>& t) {
    t.Base<TargetBehavior>();
}

}  // namespace game
