#include "game/listeners/UnitListener_Death.h"

#include "engine/content/TypeBuilder.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void UnitListener_Death::Describe(engine::TypeBuilder<UnitListener_Death>& t) { t.Base<UnitListener>(); }

void UnitListener_Death::Subscribe(Unit& unit) {
    if (unit.Health == nullptr) return;
    // The final death switches the unit off within this same raise: the death is the event.
    unit.Health->OnDeath.AddListener(this, [this] { FireAction(); });
    unit.Health->OnReviving.AddListener(this, [this] {
        if (OnTheField()) FireAction();
    });
}

}  // namespace game
