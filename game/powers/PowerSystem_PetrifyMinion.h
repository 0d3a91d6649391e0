#pragma once

#include <string>

#include "engine/content/Describe.h"
#include "engine/core/Event.h"
#include "game/powers/PowerSystem.h"

namespace game {

class PetrifyUnit;
class Unit;

// Every minion that dies during the battle leaves a statue of itself (PetrifyTemplate, pooled
// under Key), which acts as statues do.
class PowerSystem_PetrifyMinion : public PowerSystem {
public:
    std::string Key;
    const PetrifyUnit* PetrifyTemplate = nullptr;

    void ActivatePower() override;
    void OnMinionDeath(Unit* u);
    void OnGameEnded();
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<PowerSystem_PetrifyMinion>& t);

private:
    engine::ListenerId gameEnd_{};
};

}  // namespace game
