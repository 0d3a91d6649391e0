#pragma once

#include <cstdint>

#include "engine/content/Describe.h"
#include "game/powers/PowerSystem.h"

namespace game {

class VFX;

// Every few seconds (a whole number drawn from MinInterval to MaxInterval, anew each time) one
// of the necromancer's circles, drawn at random, completes its summon at its next tick.
class PowerSystem_ActivateCircle : public PowerSystem {
public:
    int32_t MinInterval = 1;
    int32_t MaxInterval = 2;
    const VFX* ActivateVFX = nullptr;

    void ActivatePower() override;
    void ActivateCircle();

    static void Describe(engine::TypeBuilder<PowerSystem_ActivateCircle>& t);

private:
    engine::Routine StartActivateCircleTimer();
};

}  // namespace game
