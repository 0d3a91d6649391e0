/*
 * Turns the owner's current attack damage into essence, with an effect at the owner. Without an
 * owner or its attack system nothing is granted, but the action completes all the same.
 */
#include "game/custom_actions/CA_GrantEssenceFromDamage.h"

#include "engine/content/TypeBuilder.h"
#include "game/attack/AttackSystem.h"
#include "game/factory/VFX.h"
#include "game/units/BattleServices.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"

namespace game {

void CA_GrantEssenceFromDamage::Describe(engine::TypeBuilder<CA_GrantEssenceFromDamage>& t) {
    t.Base<CustomActionSystem>()
        .Field("EssenceModifier", &CA_GrantEssenceFromDamage::EssenceModifier)
        .Field("UseCritDamage", &CA_GrantEssenceFromDamage::UseCritDamage)
        .Field("EssenceVFX", &CA_GrantEssenceFromDamage::EssenceVFX);
}

void CA_GrantEssenceFromDamage::RunAction() {
    if (Unit* owner = owningUnit.get(); owner != nullptr && owner->AttackStyle != nullptr) {
        float essence = owner->AttackStyle->damage;
        // The crit factor applies in full, with no roll: 20 damage, 1.5 crit and a modifier of 0.1
        // give 3 essence.
        if (UseCritDamage && owner->UnitData != nullptr) essence *= owner->UnitData->CritDamage;
        battle::IncreaseEssence(essence * EssenceModifier);
        battle::SpawnVFX(EssenceVFX, owner->position2D(), 1.0f);
    }
    ActionComplete();
}

}  // namespace game
