#pragma once

#include "engine/content/Describe.h"
#include "game/powers/PowerSystem_ProjectileOnMinionSpawn.h"

namespace game {

// The overlord shoots at an enemy whenever a minion of the valid tags spawns: BaseDamage times
// the necromancer's level (counted as at least 1), from the overlord.
class PowerSystem_FireProjectileAtTargetOnMinionSpawn : public PowerSystem_ProjectileOnMinionSpawn {
public:
    float ShotDamage() const override;
    engine::Vector2 ShotStart(const Unit& target) override;

    static void Describe(engine::TypeBuilder<PowerSystem_FireProjectileAtTargetOnMinionSpawn>& t);
};

}  // namespace game
