#pragma once

#include "game/custom_actions/CustomActionSystem.h"

namespace game {

class VFX;

// Heals the owner by FlatHealAmount.
class CA_HealSelf : public CustomActionSystem {
public:
    float FlatHealAmount = 1.0f;
    const VFX* HealVFX = nullptr;

    void RunAction() override;

    static void Describe(engine::TypeBuilder<CA_HealSelf>& t);
};

}  // namespace game
