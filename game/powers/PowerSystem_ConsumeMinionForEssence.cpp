/*
 * Repeats a wait of Interval seconds and one feeding attempt while the power's object is active.
 * An attempt queries the circle around the power, picks a single unit, pays out essence from its
 * maximum health and kills it.
 */
#include "game/powers/PowerSystem_ConsumeMinionForEssence.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/factory/VFX.h"
#include "game/powers/PowerHelpers.h"
#include "game/units/BattleServices.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void PowerSystem_ConsumeMinionForEssence::ActivatePower() { StartRoutine(StartConsuming()); }

engine::Routine PowerSystem_ConsumeMinionForEssence::StartConsuming() {
    while (gameObject()->activeInHierarchy()) {
        co_await engine::WaitForSeconds(Interval);
        ConsumeTarget();
    }
}

void PowerSystem_ConsumeMinionForEssence::ConsumeTarget() {
    std::vector<Unit*> found = powers::CollidersInCircle(world(), powers::PositionOf(*this), ScanRadius, TargetLayers);
    // The power stands on the overlord, which the query lists first whenever it is in reach:
    // the overlord is passed over, and the first entry after it is the one fed on.
    const Unit* overlord = powers::Overlord();
    // Removes each entry equal to the overlord, so several colliders on it do no harm. With no
    // overlord the value is null, and it is the entries without a unit that drop out.
    std::erase(found, overlord);
    if (found.empty()) return;
    Unit* prey = found.front();
    // Only the front entry is considered: if it has no unit, is dead or has no health, this tick
    // feeds on nothing, even when a suitable unit comes later in the list.
    if (!powers::Alive(prey) || prey->Health == nullptr) return;
    battle::SpawnVFX(VFXOnKill, prey->position2D(), 1.0f);
    // The setting is a plain factor: 0.1 on a unit with 200 maximum health pays 20. Position and
    // health are read before the blow, while the unit is still known to be alive.
    battle::IncreaseEssence(prey->Health->maxHP * PercentageHealthToEssence);
    prey->Health->Damage(nullptr, 99999.0f, DamageTypes::True);
}

void PowerSystem_ConsumeMinionForEssence::Describe(engine::TypeBuilder<PowerSystem_ConsumeMinionForEssence>& t) {
    t.Base<PowerSystem>()
        .Field("Interval", &PowerSystem_ConsumeMinionForEssence::Interval).Range(engine::ranges::kSeconds)
        .Field("PercentageHealthToEssence", &PowerSystem_ConsumeMinionForEssence::PercentageHealthToEssence).Range(0, 100)
        .Field("ScanRadius", &PowerSystem_ConsumeMinionForEssence::ScanRadius).Range(engine::ranges::kDistance)
        .Field("VFXOnKill", &PowerSystem_ConsumeMinionForEssence::VFXOnKill)
        .Field("TargetLayers", &PowerSystem_ConsumeMinionForEssence::TargetLayers);
}

}  // namespace game
