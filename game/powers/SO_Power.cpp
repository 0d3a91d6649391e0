/*
 * Lists the fields of a power asset for the content system; the power's behaviour lives in the
 * PowerTemplate component.
 */
#include "game/powers/SO_Power.h"

#include "engine/content/TypeBuilder.h"
#include "game/powers/PowerSystem.h"

namespace game {

void SO_Power::Describe(engine::TypeBuilder<SO_Power>& t) {
    t.Field("UID", &SO_Power::UID)
        .Field("Name", &SO_Power::Name)
        .Field("Description", &SO_Power::Description)
        .Field("PowerTemplate", &SO_Power::PowerTemplate);
}

}  // namespace game
