#pragma once

// A custom action that only records where, for whom and how often it was fired: the end of a
// trigger's chain that tests read.

#include <vector>

#include "engine/core/Vector2.h"
#include "game/custom_actions/CustomActionSystem.h"
#include "game/units/Unit.h"

namespace combattest {

class ProbeAction : public game::CustomActionSystem {
public:
    struct Firing {
        engine::Vector2 at;
        game::Unit* owner;
    };
    inline static std::vector<Firing> firings;

    void RunAction() override {
        firings.push_back({position2D(), owningUnit.get()});
        ActionComplete();
    }
};

}  // namespace combattest
