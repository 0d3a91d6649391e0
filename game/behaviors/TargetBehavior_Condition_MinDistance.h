#pragma once

#include "engine/core/Ref.h"
#include "game/behaviors/TargetBehavior.h"

namespace game {

// Two strategies in one: A when anything on the target layers stands within MinDistanceCheck,
// otherwise B (each then searches around its own position).
class TargetBehavior_Condition_MinDistance : public TargetBehavior {
public:
    // "This will cast a overlapping circle using this value as the radius, if there are units
    // within this distance, use A behavior, otherwise use B"
    float MinDistanceCheck = 1.0f;
    engine::Ref<TargetBehavior> A;
    engine::Ref<TargetBehavior> B;

    using TargetBehavior::GetTarget;
    Unit* GetTarget(engine::Vector2 positionOverride, float detectionRange, engine::LayerMask targetLayers) override;

    static void Describe(engine::TypeBuilder<TargetBehavior_Condition_MinDistance>& t);
};

}  // namespace game
