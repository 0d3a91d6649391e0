#pragma once

#include "game/custom_actions/CustomActionSystem.h"

namespace game {

class VFX;

// A fixed amount of essence for the necromancer.
class CA_GrantFlatEssence : public CustomActionSystem {
public:
    float Essence = 1.0f;
    const VFX* EssenceVFX = nullptr;

    void RunAction() override;

    static void Describe(engine::TypeBuilder<CA_GrantFlatEssence>& t);
};

}  // namespace game
