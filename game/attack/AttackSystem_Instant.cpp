/*
 * Deals the attack's damage within the launch call itself, leaving the null-target check to
 * DealDamage.
 */
#include "game/attack/AttackSystem_Instant.h"

#include "engine/content/TypeBuilder.h"

namespace game {

void AttackSystem_Instant::AttackLaunch(Unit* target) { DealDamage(target, damage, damageType); }

void AttackSystem_Instant::Describe(engine::TypeBuilder<AttackSystem_Instant>& t) { t.Base<AttackSystem>(); }

}  // namespace game
