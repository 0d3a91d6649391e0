#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Event.h"
#include "game/powers/PowerSystem.h"

namespace game {

// The battle's boss starts weakened: the overlord deals it AmountToRemove of its maximum health
// as True damage, once, when the battle's start is announced (the boss is spawned by then), or
// at the power's creation with ActivateImmediately (which, at a battle's set-up, comes before
// the boss exists and so reaches none).
class PowerSystem_RemoveBossHealthByPercentage : public PowerSystem {
public:
    float AmountToRemove = 0.1f;
    bool ActivateImmediately = false;

    void ActivatePower() override;
    void GameStarted();
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<PowerSystem_RemoveBossHealthByPercentage>& t);

private:
    engine::ListenerId gameStart_{};
};

}  // namespace game
