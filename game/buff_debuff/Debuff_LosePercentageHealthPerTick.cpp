/*
 * Supplies the proportional amount for the inherited timer: TickDamage 0.02, maxHP 500 and 3
 * stacks make one hit of 30.
 */
#include "game/buff_debuff/Debuff_LosePercentageHealthPerTick.h"

#include "engine/content/TypeBuilder.h"

namespace game {

void Debuff_LosePercentageHealthPerTick::Describe(engine::TypeBuilder<Debuff_LosePercentageHealthPerTick>& t) {
    t.Base<Debuff_HealthLoss>();
}

void Debuff_LosePercentageHealthPerTick::ApplyEffect() {
    HurtTarget(TickDamage * maxHP * static_cast<float>(currStackCount));
}

}  // namespace game
