#pragma once

#include "game/behaviors/TargetBehavior.h"

namespace game {

// Picks the most important unit by its type's Priority; ties go to the unit found first.
class TargetBehavior_HighestPriority : public TargetBehavior {
public:
    using TargetBehavior::GetTarget;
    Unit* GetTarget(engine::Vector2 positionOverride, float detectionRange, engine::LayerMask targetLayers) override;

    static void Describe(engine::TypeBuilder<TargetBehavior_HighestPriority>& t);
};

}  // namespace game
