#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace game {

// Starts a battle as soon as the game reaches its title screen: a scene with it opens straight
// onto the battlefield (the battle scene for trying the economy and the interface out), with a
// free circle already placed at each of FreeCirclePlaces at every battle start, so the horde
// starts rising at once.
class StartBattleOnLoad : public engine::Behaviour {
public:
    std::vector<engine::Vector2> FreeCirclePlaces;  // world positions on the graveyard board

    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<StartBattleOnLoad>& t);

private:
    void PlaceFreeCircles();
    bool started_ = false;
};

}  // namespace game
