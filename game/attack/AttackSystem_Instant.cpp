#include "game/attack/AttackSystem_Instant.h"

namespace game {

void AttackSystem_Instant::AttackLaunch(Unit* target) { DealDamage(target, damage, damageType); }

}  // namespace game
