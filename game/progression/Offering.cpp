/*
 * Exposes an offering's id, icon and texts to the content system as plain fields, with no ranges
 * or checks.
 */
#include "game/progression/Offering.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Sprite.h"

namespace game {

void Offering::Describe(engine::TypeBuilder<Offering>& t) {
    t.Field("UID", &Offering::UID).Field("Icon", &Offering::Icon).Field("Name", &Offering::Name).Field("Description", &Offering::Description);
}

}  // namespace game
