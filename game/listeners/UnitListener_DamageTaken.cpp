/*
 * Fires the inherited action on a percentage roll each time the unit's health system reports
 * damage.
 */
#include "game/listeners/UnitListener_DamageTaken.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void UnitListener_DamageTaken::Describe(engine::TypeBuilder<UnitListener_DamageTaken>& t) {
    t.Base<UnitListener>().Field("ChanceToTrigger", &UnitListener_DamageTaken::ChanceToTrigger);
}

void UnitListener_DamageTaken::Subscribe(Unit& unit) {
    if (unit.Health == nullptr) return;
    unit.Health->OnDamageTaken.AddListener(this, [this](Unit*, float, DamageTypes) {
        if (!OnTheField() || ChanceToTrigger <= 0) return;
        // Draws run from 1 to 100: with a chance of 25, 1 to 25 fire and 26 to 100 do not.
        if (world().random().Range(1, 101) > ChanceToTrigger) return;
        FireAction();
    });
}

}  // namespace game
