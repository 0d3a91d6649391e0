/*
 * Raises the HealAmount of the HealPulse beside it on each revival and restores it on death. The
 * pulse reads that field each time it heals, so a change counts from the next pulse.
 */
#include "game/abilities/HealPulse_BuffOnRevive.h"

#include "engine/content/TypeBuilder.h"
#include "game/abilities/HealPulse.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void HealPulse_BuffOnRevive::Describe(engine::TypeBuilder<HealPulse_BuffOnRevive>& t) {
    t.Field("HealAmountScalePerRevive", &HealPulse_BuffOnRevive::HealAmountScalePerRevive).Range(0, 100);
}

void HealPulse_BuffOnRevive::Start() {
    owningUnit = GetComponent<Unit>();
    healPulse = GetComponent<HealPulse>();
    auto* health = GetComponent<HealthSystem>();
    if (healPulse == nullptr || health == nullptr) return;
    defaultHealAmount = healPulse->HealAmount;
    // A fixed step taken from the first amount, so revivals add up without compounding: 10 with a
    // scale of 0.5 becomes 15, then 20.
    bonusHealAmount = defaultHealAmount * HealAmountScalePerRevive;
    health->OnRevived.AddListener(this, [this] { healPulse->HealAmount += bonusHealAmount; });
    health->OnDeath.AddListener(this, [this] { healPulse->HealAmount = defaultHealAmount; });
}

}  // namespace game
