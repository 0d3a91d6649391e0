/*
 * Ties the inherited action to the revived event of the unit's health system; a unit without
 * Health on the first frame is not subscribed.
 */
#include "game/listeners/UnitListener_OnRevived.h"

#include "engine/content/TypeBuilder.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void UnitListener_OnRevived::Describe(engine::TypeBuilder<UnitListener_OnRevived>& t) { t.Base<UnitListener>(); }

void UnitListener_OnRevived::Subscribe(Unit& unit) {
    if (unit.Health == nullptr) return;
    unit.Health->OnRevived.AddListener(this, [this] {
        if (OnTheField()) FireAction();
    });
}

}  // namespace game
