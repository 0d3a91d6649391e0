#pragma once

#include "game/custom_actions/CustomActionSystem.h"

namespace game {

class VFX;

// One Normal hit from the owner on its current target, worth shares of the owner's maximum
// health and of its attack damage (a retort, a thorn), when both are alive.
class CA_DealDamage_SingleTarget : public CustomActionSystem {
public:
    // Damage Modifier
    float DamageMod_UsingHealth = 0.0f;  // 0.5: half the owner's maximum health
    float DamageMod_UsingDamage = 0.0f;
    // VFX
    const VFX* ImpactVFX = nullptr;

    void RunAction() override;

    static void Describe(engine::TypeBuilder<CA_DealDamage_SingleTarget>& t);
};

}  // namespace game
