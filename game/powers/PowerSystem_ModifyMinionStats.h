#pragma once

#include <cstdint>

#include "engine/content/Describe.h"
#include "game/powers/PowerSystem.h"

namespace game {

// Stronger minions for the whole battle: adds its seven contributions to the run's minion
// bonuses once, when it is created (fractions, 0.1 = +10 %; MinionLife counts lives; zeros
// add nothing).
class PowerSystem_ModifyMinionStats : public PowerSystem {
public:
    float MinionHealth = 0.0f;
    float MinionDamage = 0.0f;
    float MinionCrit = 0.0f;
    float MinionASPD = 0.0f;
    float MinionArea = 0.0f;
    float MinionRange = 0.0f;
    int32_t MinionLife = 0;

    void ActivatePower() override { ApplyBonuses(); }
    // Adds the seven values, in the order health, damage, crit, speed, area, range, lives.
    void ApplyBonuses();

    static void Describe(engine::TypeBuilder<PowerSystem_ModifyMinionStats>& t);
};

}  // namespace game
