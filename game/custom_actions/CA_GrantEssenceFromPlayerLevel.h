#pragma once

#include "game/custom_actions/CustomActionSystem.h"

namespace game {

class VFX;

// Essence for the necromancer worth its level times EssenceModifier.
class CA_GrantEssenceFromPlayerLevel : public CustomActionSystem {
public:
    float EssenceModifier = 1.0f;
    const VFX* EssenceVFX = nullptr;

    void RunAction() override;

    static void Describe(engine::TypeBuilder<CA_GrantEssenceFromPlayerLevel>& t);
};

}  // namespace game
