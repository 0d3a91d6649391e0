#pragma once

#include "game/custom_actions/CustomActionSystem.h"

namespace game {

class VFX;

// Essence for the necromancer worth the owner's attack damage (its crit damage included when
// UseCritDamage) times EssenceModifier.
class CA_GrantEssenceFromDamage : public CustomActionSystem {
public:
    float EssenceModifier = 1.0f;
    bool UseCritDamage = false;
    const VFX* EssenceVFX = nullptr;

    void RunAction() override;

    static void Describe(engine::TypeBuilder<CA_GrantEssenceFromDamage>& t);
};

}  // namespace game
