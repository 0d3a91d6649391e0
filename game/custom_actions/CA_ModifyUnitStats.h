#pragma once

#include <cstdint>

#include "game/custom_actions/CustomActionSystem.h"

namespace game {

// Changes the owner's numbers for the rest of its life: size, speed, search interval, health,
// lives, damage, attack cooldown, range and life steal (percentages are fractions: 0.5 is
// +50 %). No health or attack event is raised. The next spawn restores them all but life steal,
// which keeps what was added for the life of the unit's object.
class CA_ModifyUnitStats : public CustomActionSystem {
public:
    // General
    float ScaleMod_Flat = 0.0f;
    float SoulOnDeathMod_Flat = 0.0f;  // added to the unit's soul count, which nothing reads yet
    float MovementSpeedMod_Flat = 0.0f;
    float MovementSpeedMod_Percentage = 0.0f;
    float CheckForEnemyIntervalOverwrite = -1.0f;
    // Health & Life
    float HealthMod_Percentage = 0.0f;
    float MaxHealthOverride_Flat = 0.0f;
    int32_t LifeMod_Flat = 0;
    // Attack
    float DamageMod_Percentage = 0.0f;
    float AttackCooldownMod_Percentage = 0.0f;
    float AttackRangeMod_Flat = 0.0f;
    float LifeStealMod_Flat = 0.0f;

    void RunAction() override;

    static void Describe(engine::TypeBuilder<CA_ModifyUnitStats>& t);
};

}  // namespace game
