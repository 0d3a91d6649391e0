#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"

namespace game {

// Starts a battle as soon as the game reaches its title screen: a scene with it opens straight
// onto the battlefield (the battle scene for trying the economy and the interface out), with
// FreeCircles circles already placed on the board at every battle start, so the horde starts
// rising at once.
class StartBattleOnLoad : public engine::Behaviour {
public:
    int FreeCircles = 0;

    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<StartBattleOnLoad>& t);

private:
    void PlaceFreeCircles();
    bool started_ = false;
};

}  // namespace game
