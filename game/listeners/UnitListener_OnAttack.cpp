/*
 * Ties the inherited action to the launch event of the unit's attack system; a unit that has no
 * AttackStyle on the first frame is not subscribed.
 */
#include "game/listeners/UnitListener_OnAttack.h"

#include "engine/content/TypeBuilder.h"
#include "game/attack/AttackSystem.h"
#include "game/units/Unit.h"

namespace game {

void UnitListener_OnAttack::Describe(engine::TypeBuilder<UnitListener_OnAttack>& t) { t.Base<UnitListener>(); }

void UnitListener_OnAttack::Subscribe(Unit& unit) {
    if (unit.AttackStyle == nullptr) return;
    unit.AttackStyle->OnAttackLaunch.AddListener(this, [this](Unit*) {
        if (OnTheField()) FireAction();
    });
}

}  // namespace game
