#pragma once

#include "game/behaviors/TargetBehavior.h"

namespace game {

// Picks any of the units found, each as likely as the others (living or not, like the other
// comparing strategies; the unit's AI step treats a reviving pick as no target).
class TargetBehavior_Random : public TargetBehavior {
public:
    using TargetBehavior::GetTarget;
    Unit* GetTarget(engine::Vector2 positionOverride, float detectionRange, engine::LayerMask targetLayers) override;

    static void Describe(engine::TypeBuilder<TargetBehavior_Random>& t);
};

}  // namespace game
