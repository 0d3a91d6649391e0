/*
 * Adds no content fields beyond those registered by NecromancyRetinue.
 */
#include "game/abilities/Necromancy_v2.h"

#include "engine/content/TypeBuilder.h"

namespace game {

void Necromancy_v2::Describe(engine::TypeBuilder<Necromancy_v2>& t) { t.Base<NecromancyRetinue>(); }

}  // namespace game
