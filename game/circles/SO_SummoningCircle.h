#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/Describe.h"
#include "engine/core/Color.h"
#include "game/units/UnitTypes.h"

namespace engine {
struct Sprite;
}

namespace game {

class SO_Unit;

// One stats band of a circle type: the ranges a new circle's statistics are drawn from.
struct CircleStats {
    float minSize = 1.0f, maxSize = 1.0f;
    float minMutationChance = 0.0f, maxMutationChance = 0.0f;  // fractions: 0.05 is 5 %
    float minSummonInterval = 5.0f, maxSummonInterval = 5.0f;  // seconds
    int32_t minSummonAmount = 1, maxSummonAmount = 1;
    float minEssenceGeneration = 1.0f, maxEssenceGeneration = 1.0f;  // per second

    static void Describe(engine::TypeBuilder<CircleStats>& t);
};

// A kind of summoning circle: its emblem, the minion family it belongs to, the minion it
// summons, and one stats band per ten necromancer levels (the last band serves every level
// beyond).
class SO_SummoningCircle : public engine::DataAsset {
public:
    const engine::Sprite* CircleSprite = nullptr;
    engine::Color CircleColor = engine::Color::white();
    BaseMinionType CircleBaseType = BaseMinionType::Zombie;
    const SO_Unit* MinionToSummon = nullptr;
    std::vector<CircleStats> StatsLeveledList;

    // The band for a necromancer level: min(level / 10, bands - 1); 0 without bands.
    int LeveledIndex(int necromancerLevel) const;

    static void Describe(engine::TypeBuilder<SO_SummoningCircle>& t);
};

}  // namespace game
