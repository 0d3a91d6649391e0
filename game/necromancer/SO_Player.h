#pragma once

#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/Describe.h"

namespace game {

class SO_SummoningCircle;
class SO_Unit;
class SummoningCircle;

// The necromancer's side of every battle: the base essence income, the starting essence per
// fame level, the circle template every new circle is made from, every circle type the
// necromancer can ever get, and every minion type of the game.
class SO_Player : public engine::DataAsset {
public:
    float EssenceGeneration = 1.0f;            // essence per second before any circle
    float StartingEssencePerFameLevel = 10.0f;
    const SummoningCircle* SummoningCircleTemplate = nullptr;
    std::vector<const SO_SummoningCircle*> BasicSummoningCircleList;
    std::vector<const SO_Unit*> Minions;

    static void Describe(engine::TypeBuilder<SO_Player>& t);
};

}  // namespace game
