/*
 * Kills the owner by sheer amount of damage, dealt through its health system with no attacker.
 */
#include "game/custom_actions/CA_KillSelf.h"

#include "engine/content/TypeBuilder.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

namespace {
// Must stay above the health a unit can have, or the kill becomes a mere wound.
constexpr float kForcedKill = 999999.0f;
}

void CA_KillSelf::Describe(engine::TypeBuilder<CA_KillSelf>& t) { t.Base<CustomActionSystem>(); }

void CA_KillSelf::RunAction() {
    if (Unit* owner = owningUnit.get(); owner != nullptr && owner->Health != nullptr) {
        owner->Health->Damage(nullptr, kForcedKill, DamageTypes::True);
    }
    ActionComplete();
}

}  // namespace game
