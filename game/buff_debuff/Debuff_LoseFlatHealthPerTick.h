#pragma once

#include "game/buff_debuff/Debuff_HealthLoss.h"

namespace game {

// Loses TickDamage health per stack at every application and every tick (poison, bleeding).
class Debuff_LoseFlatHealthPerTick : public Debuff_HealthLoss {
public:
    void ApplyEffect() override;

    static void Describe(engine::TypeBuilder<Debuff_LoseFlatHealthPerTick>& t);
};

}  // namespace game
