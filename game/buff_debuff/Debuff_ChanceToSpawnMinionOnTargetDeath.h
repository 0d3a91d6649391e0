#pragma once

#include <cstdint>

#include "game/buff_debuff/BuffDebuff.h"

namespace game {

class SO_Unit;

// When it ends (the target's death, or its time), it may raise minions where the target fell:
// a roll of 1..100 against ChanceToSpawn (or the necromancer's level), then SpawnAmount of
// MinionToSpawn, more at higher necromancer levels, the first on the spot and the rest around
// it. Nothing rises while the game runs too slowly to summon.
class Debuff_ChanceToSpawnMinionOnTargetDeath : public BuffDebuff {
public:
    int32_t ChanceToSpawn = 100;  // 0..100
    bool UseNecromancerLevelAsChance = false;
    const SO_Unit* MinionToSpawn = nullptr;
    int32_t SpawnAmount = 1;
    int32_t SpawnIncrementEveryXNecromancerLevel = 0;
    int32_t XNecromancerLevel = 0;

    void ApplyEffect() override {}
    // SpawnAmount plus SpawnIncrementEveryXNecromancerLevel for every XNecromancerLevel levels.
    int FinalSpawnAmount(int necromancerLevel) const;

    static void Describe(engine::TypeBuilder<Debuff_ChanceToSpawnMinionOnTargetDeath>& t);

protected:
    void EndEffect() override;
};

}  // namespace game
