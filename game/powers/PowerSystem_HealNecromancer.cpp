/*
 * Gives the overlord a single heal on activation and keeps no listener or state afterwards.
 */
#include "game/powers/PowerSystem_HealNecromancer.h"

#include "engine/content/TypeBuilder.h"
#include "game/powers/PowerHelpers.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void PowerSystem_HealNecromancer::ActivatePower() {
    Unit* overlord = powers::Overlord();
    // Without a living overlord that has a health system the heal is dropped, not saved for later.
    if (powers::Alive(overlord) && overlord->Health != nullptr) overlord->Health->Heal(HealAmount);
}

void PowerSystem_HealNecromancer::Describe(engine::TypeBuilder<PowerSystem_HealNecromancer>& t) {
    t.Base<PowerSystem>().Field("HealAmount", &PowerSystem_HealNecromancer::HealAmount).Range(engine::ranges::kAmount);
}

}  // namespace game
