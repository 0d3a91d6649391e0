#pragma once

#include "game/buff_debuff/Debuff_HealthLoss.h"

namespace game {

// Loses a share (TickDamage, a fraction) of the target's maximum health per stack at every
// application and every tick (burning), the maximum being the one recorded at the last
// activation. Armour and the least hit of 1 still apply unless the damage is True.
class Debuff_LosePercentageHealthPerTick : public Debuff_HealthLoss {
public:
    void ApplyEffect() override;

    static void Describe(engine::TypeBuilder<Debuff_LosePercentageHealthPerTick>& t);
};

}  // namespace game
