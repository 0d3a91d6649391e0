#pragma once

#include "engine/content/Describe.h"
#include "game/powers/PowerSystem.h"

namespace game {

class SO_Mutation;

// A mutation of the necromancer's own: MutationToAdd joins the basic pool for the battle, so
// every ordinary level-up may offer it; the power takes it out again when it goes with the
// battle's end, so the pool holds it once per battle and never after.
class PowerSystem_AddMutation : public PowerSystem {
public:
    const SO_Mutation* MutationToAdd = nullptr;

    void ActivatePower() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<PowerSystem_AddMutation>& t);

private:
    bool added_ = false;
};

}  // namespace game
