#pragma once

#include "game/behaviors/TargetBehavior.h"

namespace game {

// Picks the unit with the most health left (current health, as its sibling HighestHealth); ties go to the unit found first.
class TargetBehavior_HighestMaxHealth : public TargetBehavior {
public:
    using TargetBehavior::GetTarget;
    Unit* GetTarget(engine::Vector2 positionOverride, float detectionRange, engine::LayerMask targetLayers) override;

    static void Describe(engine::TypeBuilder<TargetBehavior_HighestMaxHealth>& t);
};

}  // namespace game
