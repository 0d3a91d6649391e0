/*
 * Listens for player-side spawns and heals the overlord when the new unit's tags match.
 * ActivatePower subscribes, OnMinionSpawn filters and heals, and OnDestroy unsubscribes. A
 * matching spawn heals once by the fixed amount, however many tags it shares.
 */
#include "game/powers/PowerSystem_NecromancerHealOnMinionTypeSpawn.h"

#include "engine/content/TypeBuilder.h"
#include "game/factory/ObjectFactory.h"
#include "game/powers/PowerHelpers.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void PowerSystem_NecromancerHealOnMinionTypeSpawn::ActivatePower() {
    if (ObjectFactory* f = ObjectFactory::Instance.get()) {
        f->OnUnitSpawned_Player.AddListener(this, [this](Unit* u) { OnMinionSpawn(u); });
    }
}

void PowerSystem_NecromancerHealOnMinionTypeSpawn::OnMinionSpawn(Unit* u) {
    if (!powers::SharesTag(u, MinionTagsThatHeal)) return;
    // Looked up at each spawn instead of being stored, so a dead or missing overlord just gets no
    // heal.
    Unit* overlord = powers::Overlord();
    if (powers::Alive(overlord) && overlord->Health != nullptr) overlord->Health->Heal(HealAmount);
}

void PowerSystem_NecromancerHealOnMinionTypeSpawn::OnDestroy() {
    // The listener captures this and must not outlive the power. The factory may be absent at this
    // point, hence the test.
    if (ObjectFactory* f = ObjectFactory::Instance.get()) f->OnUnitSpawned_Player.RemoveListeners(this);
    PowerSystem::OnDestroy();
}

void PowerSystem_NecromancerHealOnMinionTypeSpawn::Describe(
    engine::TypeBuilder<PowerSystem_NecromancerHealOnMinionTypeSpawn>& t) {
    t.Base<PowerSystem>()
        .Field("HealAmount", &PowerSystem_NecromancerHealOnMinionTypeSpawn::HealAmount).Range(engine::ranges::kAmount)
        .Field("MinionTagsThatHeal", &PowerSystem_NecromancerHealOnMinionTypeSpawn::MinionTagsThatHeal);
}

}  // namespace game
