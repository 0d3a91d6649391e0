#pragma once

#include "engine/content/Describe.h"
#include "game/powers/PowerSystem.h"

namespace game {

// A price paid at the start: the overlord takes HealthToReduce True damage from itself, once,
// when it is created.
class PowerSystem_ReduceNecromancerHealth : public PowerSystem {
public:
    float HealthToReduce = 100.0f;

    void ActivatePower() override;

    static void Describe(engine::TypeBuilder<PowerSystem_ReduceNecromancerHealth>& t);
};

}  // namespace game
