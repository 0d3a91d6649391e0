#pragma once

#include "game/behaviors/TargetBehavior.h"

namespace game {

// Picks the least armoured unit; ties go to the unit found first.
class TargetBehavior_LowestArmor : public TargetBehavior {
public:
    using TargetBehavior::GetTarget;
    Unit* GetTarget(engine::Vector2 positionOverride, float detectionRange, engine::LayerMask targetLayers) override;

    static void Describe(engine::TypeBuilder<TargetBehavior_LowestArmor>& t);
};

}  // namespace game
