/*
 * Describes a minion upgrade to the content system, with LevelUpMinion marked as required and the
 * description left optional.
 */
#include "game/progression/SO_MinionUpgrade.h"

#include "engine/content/TypeBuilder.h"
#include "game/units/SO_Unit.h"

namespace game {

void SO_MinionUpgrade::Describe(engine::TypeBuilder<SO_MinionUpgrade>& t) {
    t.Field("Description", &SO_MinionUpgrade::Description).Field("LevelUpMinion", &SO_MinionUpgrade::LevelUpMinion).Required();
}

}  // namespace game
