/*
 * Ties the inherited action to the damage event of the unit's attack system; the amount dealt is
 * ignored, so small and large hits fire alike.
 */
#include "game/listeners/UnitListener_OnDealDamage.h"

#include "engine/content/TypeBuilder.h"
#include "game/attack/AttackSystem.h"
#include "game/units/Unit.h"

namespace game {

void UnitListener_OnDealDamage::Describe(engine::TypeBuilder<UnitListener_OnDealDamage>& t) { t.Base<UnitListener>(); }

void UnitListener_OnDealDamage::Subscribe(Unit& unit) {
    if (unit.AttackStyle == nullptr) return;
    unit.AttackStyle->OnDealDamage.AddListener(this, [this](float) {
        if (OnTheField()) FireAction();
    });
}

}  // namespace game
