/*
 * Adds a repeating timer to an effect: Tick lets the base run first, then calls ApplyEffect
 * whenever the interval has built up. Derived effects work out their amount there and pass it to
 * HurtTarget.
 */
#include "game/buff_debuff/Debuff_DamageOverTime.h"

#include "engine/content/TypeBuilder.h"
#include "game/units/DamageSourceScope.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void Debuff_DamageOverTime::Describe(engine::TypeBuilder<Debuff_DamageOverTime>& t) {
    t.Base<BuffDebuff>()
        .Field("DamageType", &Debuff_DamageOverTime::DamageType)
        .Field("TickDamage", &Debuff_DamageOverTime::TickDamage)
        .Field("DamageTickInterval", &Debuff_DamageOverTime::DamageTickInterval);
}

void Debuff_DamageOverTime::Tick(float fixedDelta) {
    BuffDebuff::Tick(fixedDelta);
    if (HasEffectEnded()) return;
    currTickTimer += fixedDelta;
    if (currTickTimer >= DamageTickInterval) {
        ApplyEffect();
        // Back to zero, not down by the interval, so the overshoot is dropped: an interval of 0.05
        // with steps of 0.02 hits every 0.06.
        currTickTimer = 0.0f;
    }
}

void Debuff_DamageOverTime::OnDisable() {
    currTickTimer = 0.0f;
    BuffDebuff::OnDisable();
}

void Debuff_DamageOverTime::HurtTarget(float amount) {
    Unit* t = target.get();
    if (t == nullptr || t->Health == nullptr) return;
    Unit* by = caster.get();
    // Has to be open while Damage runs.
    DamageSourceScope source(by, DamageSourceKind::Effect, *this);
    t->Health->Damage(by, amount, DamageType);
}

}  // namespace game
