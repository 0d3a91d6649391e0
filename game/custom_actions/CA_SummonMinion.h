#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "game/custom_actions/CustomActionSystem.h"

namespace game {

class ObjectFactory;
class Player;
class SO_Unit;
class VFX;

// Raises SummonAmountMin to SummonAmountMax minions of UnitToSpawn (a maximum below the minimum
// is raised to it), at the owner or on the graveyard board, each scattered within
// SpawnPointOffsetRadius. Nothing rises while the game runs too slowly to summon.
class CA_SummonMinion : public CustomActionSystem {
public:
    const SO_Unit* UnitToSpawn = nullptr;
    int32_t SummonAmountMin = 1;
    int32_t SummonAmountMax = 1;
    bool SpawnAtCaster = false;  // false: a random point of the graveyard
    float SpawnPointOffsetRadius = 0.0f;
    const VFX* SummonVFX = nullptr;
    engine::Ref<Player> player;
    engine::Ref<ObjectFactory> objectFactory;

    void Awake() override;
    void RunAction() override;

    static void Describe(engine::TypeBuilder<CA_SummonMinion>& t);
};

}  // namespace game
