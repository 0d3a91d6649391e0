#pragma once

#include "game/behaviors/TargetBehavior.h"

namespace game {

// Picks the least important unit by its type's Priority; ties go to the unit found first.
class TargetBehavior_LowestPriority : public TargetBehavior {
public:
    using TargetBehavior::GetTarget;
    Unit* GetTarget(engine::Vector2 positionOverride, float detectionRange, engine::LayerMask targetLayers) override;

    static void Describe(engine::TypeBuilder<TargetBehavior_LowestPriority>& t);
};

}  // namespace game
