#pragma once

#include "game/behaviors/TargetBehavior.h"

namespace game {

// Picks the unit with the least health left (current health, as its sibling LowestHealth); ties go to the unit found first.
class TargetBehavior_LowestMaxHealth : public TargetBehavior {
public:
    using TargetBehavior::GetTarget;
    Unit* GetTarget(engine::Vector2 positionOverride, float detectionRange, engine::LayerMask targetLayers) override;

    static void Describe(engine::TypeBuilder<TargetBehavior_LowestMaxHealth>& t);
};

}  // namespace game
