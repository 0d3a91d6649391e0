#pragma once

#include "game/behaviors/TargetBehavior.h"

namespace game {

// Picks the unit with the least health left; ties go to the unit found first.
class TargetBehavior_LowestHealth : public TargetBehavior {
public:
    using TargetBehavior::GetTarget;
    Unit* GetTarget(engine::Vector2 positionOverride, float detectionRange, engine::LayerMask targetLayers) override;

    static void Describe(engine::TypeBuilder<TargetBehavior_LowestHealth>& t);
};

}  // namespace game
