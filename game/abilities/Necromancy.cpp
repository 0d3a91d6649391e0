/*
 * Adds one rule to NecromancyRetinue: minions are raised only while the performance check in
 * GameConstants allows it.
 */
#include "game/abilities/Necromancy.h"

#include "engine/content/TypeBuilder.h"
#include "game/flow/GameConstants.h"

namespace game {

void Necromancy::Describe(engine::TypeBuilder<Necromancy>& t) { t.Base<NecromancyRetinue>(); }

bool Necromancy::CanRaiseNow() const { return GameConstants::PerformanceCheck_CanSummon(world()); }

}  // namespace game
