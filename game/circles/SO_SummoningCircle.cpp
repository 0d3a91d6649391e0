/*
 * Picks the stats band a circle type offers for a necromancer level and registers the fields of
 * the type and its bands by name. A new circle calls LeveledIndex with the current level, then
 * reads StatsLeveledList at the result to roll its statistics.
 */
#include "game/circles/SO_SummoningCircle.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Sprite.h"
#include "game/units/SO_Unit.h"

namespace game {

void CircleStats::Describe(engine::TypeBuilder<CircleStats>& t) {
    t.Field("minSize", &CircleStats::minSize)
        .Field("maxSize", &CircleStats::maxSize)
        .Field("minMutationChance", &CircleStats::minMutationChance)
        .Field("maxMutationChance", &CircleStats::maxMutationChance)
        .Field("minSummonInterval", &CircleStats::minSummonInterval)
        .Field("maxSummonInterval", &CircleStats::maxSummonInterval)
        .Field("minSummonAmount", &CircleStats::minSummonAmount)
        .Field("maxSummonAmount", &CircleStats::maxSummonAmount)
        .Field("minEssenceGeneration", &CircleStats::minEssenceGeneration)
        .Field("maxEssenceGeneration", &CircleStats::maxEssenceGeneration);
}

int SO_SummoningCircle::LeveledIndex(int necromancerLevel) const {
    // Zero here is not a usable index: the caller must check for an empty list before reading from
    // it.
    if (StatsLeveledList.empty()) return 0;
    // level × 0.1, floored: levels 0-9 use band 0, 10-19 band 1, ...
    int band = static_cast<int>(std::floor(static_cast<float>(std::max(necromancerLevel, 0)) * 0.1f));
    // Levels beyond the list share its last band: with three bands, level 37 gives band 3, cut to
    // index 2.
    return std::min(band, static_cast<int>(StatsLeveledList.size()) - 1);
}

void SO_SummoningCircle::Describe(engine::TypeBuilder<SO_SummoningCircle>& t) {
    t.Field("CircleSprite", &SO_SummoningCircle::CircleSprite)
        .Field("CircleColor", &SO_SummoningCircle::CircleColor)
        .Field("CircleBaseType", &SO_SummoningCircle::CircleBaseType)
        .Field("MinionToSummon", &SO_SummoningCircle::MinionToSummon)
        .Field("StatsLeveledList", &SO_SummoningCircle::StatsLeveledList);
}

}  // namespace game
