#pragma once

#include "engine/content/Describe.h"
#include "game/powers/PowerSystem_ProjectileOnMinionSpawn.h"

namespace game {

// A meteor falls on an enemy whenever a minion of the valid tags spawns: BaseDamage times the
// number of the necromancer's circles (at least 1), from SpawnDistanceFromTarget away from the
// enemy in a random direction.
class PowerSystem_MeteorStorm : public PowerSystem_ProjectileOnMinionSpawn {
public:
    float SpawnDistanceFromTarget = 6.0f;

    float ShotDamage() const override;
    engine::Vector2 ShotStart(const Unit& target) override;

    static void Describe(engine::TypeBuilder<PowerSystem_MeteorStorm>& t);
};

}  // namespace game
