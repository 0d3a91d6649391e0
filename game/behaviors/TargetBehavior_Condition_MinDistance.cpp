/*
 * Delegates targeting to one of two other strategies, chosen anew on each call by a single physics
 * check.
 */
#include "game/behaviors/TargetBehavior_Condition_MinDistance.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

namespace game {

Unit* TargetBehavior_Condition_MinDistance::GetTarget(engine::Vector2 positionOverride, float detectionRange,
                                                      engine::LayerMask targetLayers) {
    if (!hasWorld()) return nullptr;
    // Any collider on the layers counts, whether or not it belongs to a living unit. With
    // MinDistanceCheck at 3, one overlapping the circle of radius 3 around positionOverride
    // selects A, and none selects B.
    bool close = world().GetSystem<engine::Physics2D>().OverlapCircle(positionOverride, MinDistanceCheck,
                                                                      targetLayers) != nullptr;
    TargetBehavior* chosen = close ? A.get() : B.get();
    // An unset choice finds nobody; the other strategy is not tried instead.
    if (chosen == nullptr) return nullptr;
    return chosen->GetTarget(detectionRange, targetLayers);
}

void TargetBehavior_Condition_MinDistance::Describe(engine::TypeBuilder<TargetBehavior_Condition_MinDistance>& t) {
    t.Base<TargetBehavior>()
        .Field("MinDistanceCheck", &TargetBehavior_Condition_MinDistance::MinDistanceCheck)
        .Range(engine::ranges::kDistance)
        .Field("A", &TargetBehavior_Condition_MinDistance::A)
        .Field("B", &TargetBehavior_Condition_MinDistance::B);
}

}  // namespace game
