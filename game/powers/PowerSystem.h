#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"

namespace game {

// The base of every power a necromancer brings into a battle. A power is created once per
// battle (by the necromancer's set-up, or with the mutation that carries it), acts at once
// through ActivatePower, and destroys itself when that battle ends, so nothing of it carries
// over to the next one.
class PowerSystem : public engine::Behaviour {
public:
    // The kind's effect, or its hooking-up to battle events; called exactly once, at creation.
    virtual void ActivatePower() = 0;
    // Leaves the battle-end event and destroys the power's object.
    void DestroySelf();

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<PowerSystem>& t);

private:
    bool listening_ = false;
};

}  // namespace game
