#pragma once

#include "engine/content/Describe.h"
#include "game/powers/PowerSystem.h"

namespace game {

// Better circles for the whole battle: adds its five bonuses to the run's circle bonuses once,
// when it is created; circles bought from then on roll with them.
class PowerSystem_ModifyCircleStats : public PowerSystem {
public:
    float CircleEvolutionChance = 0.0f;
    float CircleSummonTime = 0.0f;
    float CircleSize = 0.0f;
    float CircleEssence = 0.0f;
    float CircleSummonAmount = 0.0f;

    void ActivatePower() override;

    static void Describe(engine::TypeBuilder<PowerSystem_ModifyCircleStats>& t);
};

}  // namespace game
