/*
 * Scales essence by the necromancer's level and adds it at once, then shows an effect at the owner
 * if there is one.
 */
#include "game/custom_actions/CA_GrantEssenceFromPlayerLevel.h"

#include "engine/content/TypeBuilder.h"
#include "game/factory/VFX.h"
#include "game/units/BattleServices.h"
#include "game/units/Unit.h"

namespace game {

void CA_GrantEssenceFromPlayerLevel::Describe(engine::TypeBuilder<CA_GrantEssenceFromPlayerLevel>& t) {
    t.Base<CustomActionSystem>()
        .Field("EssenceModifier", &CA_GrantEssenceFromPlayerLevel::EssenceModifier)
        .Field("EssenceVFX", &CA_GrantEssenceFromPlayerLevel::EssenceVFX);
}

void CA_GrantEssenceFromPlayerLevel::RunAction() {
    battle::IncreaseEssence(EssenceModifier * static_cast<float>(battle::NecromancerLevel()));
    // The owner only places the effect, so the grant above goes through without one: level 5 at a
    // modifier of 2 still gives 10.
    if (Unit* owner = owningUnit.get()) battle::SpawnVFX(EssenceVFX, owner->position2D(), 1.0f);
    ActionComplete();
}

}  // namespace game
