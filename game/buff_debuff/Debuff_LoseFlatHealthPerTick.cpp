/*
 * Supplies the flat amount for the inherited timer: TickDamage 5 at 2 stacks is one hit of 10.
 */
#include "game/buff_debuff/Debuff_LoseFlatHealthPerTick.h"

#include "engine/content/TypeBuilder.h"

namespace game {

void Debuff_LoseFlatHealthPerTick::Describe(engine::TypeBuilder<Debuff_LoseFlatHealthPerTick>& t) {
    t.Base<Debuff_HealthLoss>();
}

void Debuff_LoseFlatHealthPerTick::ApplyEffect() { HurtTarget(TickDamage * static_cast<float>(currStackCount)); }

}  // namespace game
