/*
 * Turns a click on a Craft augment into a request that the player spawn a summoning circle; other
 * kinds, or no player, do nothing.
 */
#include "game/circles/CraftingCircleAugment.h"

#include "engine/content/TypeBuilder.h"
#include "game/necromancer/Player.h"

namespace game {

void CraftingCircleAugment::OnClick() {
    if (AugmentType != CircleAugmentType::Craft) return;
    if (Player* p = Player::Instance.get()) p->SpawnSummoningCircle(false);
}

void CraftingCircleAugment::Describe(engine::TypeBuilder<CraftingCircleAugment>& t) {
    t.Field("AugmentType", &CraftingCircleAugment::AugmentType);
}

}  // namespace game
