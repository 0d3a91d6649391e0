/*
 * Assigns three player modifiers once, on activation. The last such power to activate decides all
 * three, including those it leaves at 0.
 */
#include "game/powers/PowerSystem_ModifyPlayerStats.h"

#include "engine/content/TypeBuilder.h"
#include "game/necromancer/Player.h"

namespace game {

void PowerSystem_ModifyPlayerStats::ActivatePower() {
    Player* player = Player::Instance.get();
    if (player == nullptr) return;
    // Costs become factors around 1: 0 gives 1, -0.25 gives 0.75, and the lower limit of -1 gives
    // 0. BonusSkulls is stored without the added 1.
    player->levelCostMod = 1.0f + LevelUpCost;
    player->circleCostMod = 1.0f + SummonCircleCost;
    player->bonusSkullsMod = BonusSkulls;
}

void PowerSystem_ModifyPlayerStats::Describe(engine::TypeBuilder<PowerSystem_ModifyPlayerStats>& t) {
    t.Base<PowerSystem>()
        .Field("LevelUpCost", &PowerSystem_ModifyPlayerStats::LevelUpCost).Range(-1, 10)
        .Field("SummonCircleCost", &PowerSystem_ModifyPlayerStats::SummonCircleCost).Range(-1, 10)
        .Field("BonusSkulls", &PowerSystem_ModifyPlayerStats::BonusSkulls).Range(-1, 100);
}

}  // namespace game
