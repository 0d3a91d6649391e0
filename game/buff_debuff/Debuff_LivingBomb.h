#pragma once

#include "game/buff_debuff/Debuff_DamageOverTime.h"

namespace game {

class CustomActionSystem;

// Burns its target for TickDamage per stack at every application and tick, and explodes when it
// ends (expiry or the target's death): ExplodeTemplate is fired where the effect is, for the
// caster.
class Debuff_LivingBomb : public Debuff_DamageOverTime {
public:
    const CustomActionSystem* ExplodeTemplate = nullptr;

    void ApplyEffect() override;

    static void Describe(engine::TypeBuilder<Debuff_LivingBomb>& t);

protected:
    void EndEffect() override;
};

}  // namespace game
