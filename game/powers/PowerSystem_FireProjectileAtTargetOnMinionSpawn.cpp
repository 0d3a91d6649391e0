/*
 * Supplies the damage and the starting point for a shot that the base class fires at a random
 * tracked enemy when a matching minion spawns.
 */
#include "game/powers/PowerSystem_FireProjectileAtTargetOnMinionSpawn.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "game/powers/PowerHelpers.h"
#include "game/units/Unit.h"

namespace game {

float PowerSystem_FireProjectileAtTargetOnMinionSpawn::ShotDamage() const {
    // Level 0 counts as 1, so a BaseDamage of 5 gives 5 at levels 0 and 1, and 15 at level 3.
    return BaseDamage * static_cast<float>(std::max(powers::NecromancerLevel(), 1));
}

engine::Vector2 PowerSystem_FireProjectileAtTargetOnMinionSpawn::ShotStart(const Unit& /*target*/) {
    const Unit* overlord = powers::Overlord();
    return overlord != nullptr ? overlord->position2D() : powers::PositionOf(*this);
}

void PowerSystem_FireProjectileAtTargetOnMinionSpawn::Describe(
    engine::TypeBuilder<PowerSystem_FireProjectileAtTargetOnMinionSpawn>& t) {
    t.Base<PowerSystem_ProjectileOnMinionSpawn>();
}

}  // namespace game
