#pragma once

#include "engine/content/Describe.h"
#include "game/powers/PowerSystem.h"

namespace game {

// Sets (does not add to) the necromancer's price and skull modifiers for the battle: the
// level-up step by 1 + LevelUpCost, the circle step by 1 + SummonCircleCost, the skull reward
// bonus to BonusSkulls (0.5 = +50 %).
class PowerSystem_ModifyPlayerStats : public PowerSystem {
public:
    float LevelUpCost = 0.0f;
    float SummonCircleCost = 0.0f;
    float BonusSkulls = 0.0f;

    void ActivatePower() override;

    static void Describe(engine::TypeBuilder<PowerSystem_ModifyPlayerStats>& t);
};

}  // namespace game
