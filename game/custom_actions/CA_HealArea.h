#pragma once

#include "engine/core/LayerMask.h"
#include "game/custom_actions/CustomActionSystem.h"

namespace game {

class VFX;

// Heals every living unit on LayersToHeal around the action: within HealRadiusOverwrite (grown
// by the run's area bonus) when it is above 0, else within the owner's attack area; by
// HealAmountOverwrite when it is above 0, else by the owner's attack damage times HealModifier.
class CA_HealArea : public CustomActionSystem {
public:
    engine::LayerMask LayersToHeal;
    float HealModifier = 1.0f;
    float HealRadiusOverwrite = -1.0f;
    float HealAmountOverwrite = -1.0f;
    float HealRadiusPreview = 0.0f;  // for the designers' preview only
    const VFX* HealAreaVFX = nullptr;

    void RunAction() override;

    static void Describe(engine::TypeBuilder<CA_HealArea>& t);
};

}  // namespace game
