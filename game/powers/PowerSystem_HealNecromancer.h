#pragma once

#include "engine/content/Describe.h"
#include "game/powers/PowerSystem.h"

namespace game {

// Heals the overlord once by HealAmount, when it is created.
class PowerSystem_HealNecromancer : public PowerSystem {
public:
    float HealAmount = 1.0f;

    void ActivatePower() override;

    static void Describe(engine::TypeBuilder<PowerSystem_HealNecromancer>& t);
};

}  // namespace game
