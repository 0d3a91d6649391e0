/*
 * Exposes an item's key, name, icon and text to the content system; it holds data only.
 */
#include "game/progression/SO_Item.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Sprite.h"

namespace game {

void SO_Item::Describe(engine::TypeBuilder<SO_Item>& t) {
    t.Field("Key", &SO_Item::Key).Field("Name", &SO_Item::Name).Field("Icon", &SO_Item::Icon).Field("Description", &SO_Item::Description);
}

}  // namespace game
