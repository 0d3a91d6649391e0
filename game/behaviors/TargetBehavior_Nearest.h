#pragma once

#include "game/behaviors/TargetBehavior.h"

namespace game {

// Picks the nearest living unit to this behaviour (the search may be centred elsewhere); ties go to the unit found first.
class TargetBehavior_Nearest : public TargetBehavior {
public:
    using TargetBehavior::GetTarget;
    Unit* GetTarget(engine::Vector2 positionOverride, float detectionRange, engine::LayerMask targetLayers) override;

    static void Describe(engine::TypeBuilder<TargetBehavior_Nearest>& t);
};

}  // namespace game
