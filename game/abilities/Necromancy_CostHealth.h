#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace game {

class SO_Unit;
class Unit;
class VFX;

// Raises one MinionToSummon at every attack its unit launches and pays for it with the unit's own
// health (HealthCostPerSummon of True damage, which may kill it like any other lethal hit). Never
// when the unit has less health than the price, nor while the game runs below the summoning frame
// rate. These minions are not counted or capped.
class Necromancy_CostHealth : public engine::Behaviour {
public:
    const SO_Unit* MinionToSummon = nullptr;
    float HealthCostPerSummon = 10.0f;
    float SpawnRadiusOffset = 0.0f;
    const VFX* SummonVFX = nullptr;
    Unit* owner = nullptr;

    void OnOwnerAttack(Unit* target);
    void RaiseMinion();

    void Awake() override;

    static void Describe(engine::TypeBuilder<Necromancy_CostHealth>& t);
};

}  // namespace game
