/*
 * Hits the target for an amount that grows with the stacks, and fires ExplodeTemplate at its own
 * position when it ends.
 */
#include "game/buff_debuff/Debuff_LivingBomb.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "game/custom_actions/CustomActionSystem.h"

namespace game {

void Debuff_LivingBomb::Describe(engine::TypeBuilder<Debuff_LivingBomb>& t) {
    t.Base<Debuff_DamageOverTime>().Field("ExplodeTemplate", &Debuff_LivingBomb::ExplodeTemplate);
}

// TickDamage 4 at 3 stacks is one hit of 12.
void Debuff_LivingBomb::ApplyEffect() { HurtTarget(TickDamage * static_cast<float>(currStackCount)); }

void Debuff_LivingBomb::EndEffect() {
    engine::Vector3 p = transform()->position();
    CustomActionSystem::Fire(ExplodeTemplate, {p.x, p.y}, caster.get());
}

}  // namespace game
