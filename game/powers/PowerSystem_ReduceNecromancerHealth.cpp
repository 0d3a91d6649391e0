/*
 * Deals the overlord HealthToReduce as True damage on activation, naming the overlord as its own
 * attacker; without a living overlord that has a health component, nothing happens and no later
 * attempt is made.
 */
#include "game/powers/PowerSystem_ReduceNecromancerHealth.h"

#include "engine/content/TypeBuilder.h"
#include "game/powers/PowerHelpers.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void PowerSystem_ReduceNecromancerHealth::ActivatePower() {
    Unit* overlord = powers::Overlord();
    if (powers::Alive(overlord) && overlord->Health != nullptr) {
        overlord->Health->Damage(overlord, HealthToReduce, DamageTypes::True);
    }
}

void PowerSystem_ReduceNecromancerHealth::Describe(engine::TypeBuilder<PowerSystem_ReduceNecromancerHealth>& t) {
    t.Base<PowerSystem>()
        .Field("HealthToReduce", &PowerSystem_ReduceNecromancerHealth::HealthToReduce)
        .Range(engine::ranges::kAmount);
}

}  // namespace game
