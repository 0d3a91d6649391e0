/*
 * Lets a press on the rebirth spot switch edit mode through the player, and does nothing while no
 * player exists.
 */
#include "game/necromancer/Graveyard.h"

#include "engine/content/TypeBuilder.h"
#include "game/necromancer/Player.h"

namespace game {

void Graveyard::Describe(engine::TypeBuilder<Graveyard>&) {}

void ConsumeEssence_Rebirth::OnClick() {
    if (Player* p = Player::Instance.get()) p->ToggleEditMode();
}

void ConsumeEssence_Rebirth::Describe(engine::TypeBuilder<ConsumeEssence_Rebirth>&) {}

}  // namespace game
