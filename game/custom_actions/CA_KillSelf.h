#pragma once

#include "game/custom_actions/CustomActionSystem.h"

namespace game {

// A forced kill of the owner by nobody: True damage through the ordinary path, so an owner with
// lives left goes to its grave and rises again.
class CA_KillSelf : public CustomActionSystem {
public:
    void RunAction() override;

    static void Describe(engine::TypeBuilder<CA_KillSelf>& t);
};

}  // namespace game
