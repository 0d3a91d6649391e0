/*
 * Links a unit event to a custom action: Start finds the Unit on the same object and hands it to
 * the subclass's Subscribe, whose listeners later call FireAction.
 */
#include "game/listeners/UnitListener.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/custom_actions/CustomActionSystem.h"
#include "game/units/Unit.h"

namespace game {

void UnitListener::Describe(engine::TypeBuilder<UnitListener>& t) { t.Field("ActionObject", &UnitListener::ActionObject); }

void UnitListener::Start() {
    key = ActionObject != nullptr ? ActionObject->Key : std::string();
    owningUnit = GetComponent<Unit>();
    // Without a Unit beside it the listener subscribes to nothing and stays silent.
    if (owningUnit != nullptr) Subscribe(*owningUnit);
}

bool UnitListener::OnTheField() const { return gameObject()->activeInHierarchy(); }

void UnitListener::FireAction() {
    if (firing_) return;
    firing_ = true;
    engine::Vector3 p = transform()->position();
    CustomActionSystem::Fire(ActionObject, {p.x, p.y}, owningUnit);
    firing_ = false;
}

}  // namespace game
