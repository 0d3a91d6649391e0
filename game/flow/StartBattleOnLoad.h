#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"

namespace game {

// Starts a battle as soon as the game reaches its title screen: a scene with it opens straight
// onto the battlefield (the battle scene for trying the economy and the interface out).
class StartBattleOnLoad : public engine::Behaviour {
public:
    void Update() override;

    static void Describe(engine::TypeBuilder<StartBattleOnLoad>& t);

private:
    bool started_ = false;
};

}  // namespace game
