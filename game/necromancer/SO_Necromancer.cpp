/*
 * Registers the necromancer asset's fields with the type builder under their text names, and gives
 * the unlock level a declared range of 0 to 1000.
 */
#include "game/necromancer/SO_Necromancer.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Sprite.h"
#include "game/powers/SO_Power.h"

namespace game {

void SO_Necromancer::Describe(engine::TypeBuilder<SO_Necromancer>& t) {
    t.Field("UID", &SO_Necromancer::UID)
        .Field("Name", &SO_Necromancer::Name)
        .Field("Title", &SO_Necromancer::Title)
        .Field("Icon", &SO_Necromancer::Icon)
        .Field("PowerData", &SO_Necromancer::PowerData)
        .Field("UnlockAtFameLevel", &SO_Necromancer::UnlockAtFameLevel).Range(0, 1000);
}

}  // namespace game
