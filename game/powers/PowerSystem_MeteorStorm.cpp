/*
 * Supplies the damage and the starting point for shots that the base class fires on minion spawns.
 * The damage grows with the player's active circles, and the shot starts near its target instead
 * of at the overlord.
 */
#include "game/powers/PowerSystem_MeteorStorm.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/necromancer/Player.h"
#include "game/powers/PowerHelpers.h"
#include "game/units/Unit.h"

namespace game {

float PowerSystem_MeteorStorm::ShotDamage() const {
    const Player* player = Player::Instance.get();
    const size_t circles = player != nullptr ? player->activeCircleList().size() : 0;
    // No player or no circle counts as one circle: a BaseDamage of 4 gives 4 with none and 12 with
    // three.
    return BaseDamage * static_cast<float>(std::max<size_t>(circles, 1));
}

engine::Vector2 PowerSystem_MeteorStorm::ShotStart(const Unit& target) {
    return target.position2D() + powers::RandomDirection(world().random()) * SpawnDistanceFromTarget;
}

void PowerSystem_MeteorStorm::Describe(engine::TypeBuilder<PowerSystem_MeteorStorm>& t) {
    t.Base<PowerSystem_ProjectileOnMinionSpawn>()
        .Field("SpawnDistanceFromTarget", &PowerSystem_MeteorStorm::SpawnDistanceFromTarget)
        .Range(engine::ranges::kDistance);
}

}  // namespace game
