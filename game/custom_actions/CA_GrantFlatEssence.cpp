/*
 * Adds a set amount of essence, whoever runs the action, then shows an effect at the owner and
 * completes.
 */
#include "game/custom_actions/CA_GrantFlatEssence.h"

#include "engine/content/TypeBuilder.h"
#include "game/factory/VFX.h"
#include "game/units/BattleServices.h"
#include "game/units/Unit.h"

namespace game {

void CA_GrantFlatEssence::Describe(engine::TypeBuilder<CA_GrantFlatEssence>& t) {
    t.Base<CustomActionSystem>()
        .Field("Essence", &CA_GrantFlatEssence::Essence)
        .Field("EssenceVFX", &CA_GrantFlatEssence::EssenceVFX);
}

void CA_GrantFlatEssence::RunAction() {
    battle::IncreaseEssence(Essence);
    // Only the effect needs an owner; the essence has been added by now.
    if (Unit* owner = owningUnit.get()) battle::SpawnVFX(EssenceVFX, owner->position2D(), 1.0f);
    ActionComplete();
}

}  // namespace game
