#pragma once

#include <cstdint>
#include <string>

#include "engine/content/DataAsset.h"
#include "engine/content/Describe.h"
#include "game/mutation/MutationRarity.h"
#include "game/units/UnitTypes.h"

namespace engine {
struct Sprite;
}

namespace game {

class BaseMutation;
class SO_Unit;

// One mutation as the designers describe it: what its card shows, the template whose
// BaseMutation is created when it is chosen (its kind decides the effect), and the values the
// kinds read: stat contributions (fractions, 0.1 = +10 %; Crit is added to the chance and Life
// counts lives), the family and unit of a minion evolution, a hero unit and a forbidden unit.
class SO_Mutation : public engine::DataAsset {
public:
    std::string UID;
    const engine::Sprite* Icon = nullptr;
    std::string Name;
    MutationRarity Rarity = MutationRarity::Normal;
    std::string Description;
    const BaseMutation* MutationTemplate = nullptr;

    float Health = 0.0f;
    float Damage = 0.0f;
    float ASPD = 0.0f;
    float Crit = 0.0f;
    float Range = 0.0f;
    float Area = 0.0f;
    int32_t Life = 0;

    BaseMinionType MinionBaseType = BaseMinionType::Zombie;
    const SO_Unit* MinionEvolution = nullptr;
    const SO_Unit* HeroEvolution = nullptr;
    const SO_Unit* ForbiddenMinion = nullptr;

    static void Describe(engine::TypeBuilder<SO_Mutation>& t);
};

}  // namespace game
