#pragma once

#include "game/buff_debuff/BuffDebuff.h"
#include "game/units/UnitTypes.h"

namespace game {

// The shared part of the effects that hurt their target at an interval (the living bomb and the
// two health losses): besides acting at every application, ApplyEffect runs again each time the
// tick timer reaches DamageTickInterval. A tick that falls after the effect ended does nothing.
class Debuff_DamageOverTime : public BuffDebuff {
public:
    DamageTypes DamageType = DamageTypes::BuffDebuff;
    float TickDamage = 0.0f;
    float DamageTickInterval = 1.0f;
    float currTickTimer = 0.0f;

    void Tick(float fixedDelta) override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<Debuff_DamageOverTime>& t);

protected:
    // One hit of `amount` on the target, credited to the caster.
    void HurtTarget(float amount);
};

}  // namespace game
