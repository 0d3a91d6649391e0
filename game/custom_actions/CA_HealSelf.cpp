/*
 * Passes a fixed amount to the owner's health system and plays an effect at the owner; an owner
 * that is gone or has no health part gets neither, and the action just completes.
 */
#include "game/custom_actions/CA_HealSelf.h"

#include "engine/content/TypeBuilder.h"
#include "game/factory/VFX.h"
#include "game/units/BattleServices.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void CA_HealSelf::Describe(engine::TypeBuilder<CA_HealSelf>& t) {
    t.Base<CustomActionSystem>().Field("FlatHealAmount", &CA_HealSelf::FlatHealAmount).Field("HealVFX", &CA_HealSelf::HealVFX);
}

void CA_HealSelf::RunAction() {
    if (Unit* owner = owningUnit.get(); owner != nullptr && owner->Health != nullptr) {
        owner->Health->Heal(FlatHealAmount);
        battle::SpawnVFX(HealVFX, owner->position2D(), 1.0f);
    }
    ActionComplete();
}

}  // namespace game
