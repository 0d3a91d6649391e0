#pragma once

#include <cstdint>

#include "engine/content/Describe.h"
#include "engine/core/LayerMask.h"
#include "game/powers/PowerSystem.h"

namespace game {

class Projectile;

// The necromancer fights too: every AttackInterval seconds, the first AttackTargets enemies
// within AttackRange of the power each take a ProjectileTemplate from the overlord, as strong as
// the necromancer's essence income per second; the necromancer's figure cheers while it shoots
// and stands idle while no enemy is near.
class PowerSystem_NecromancerAttack : public PowerSystem {
public:
    float AttackInterval = 1.0f;
    float AttackRange = 1.0f;
    int32_t AttackTargets = 1;
    engine::LayerMask TargetLayers;
    const Projectile* ProjectileTemplate = nullptr;

    void ActivatePower() override;
    void LaunchAttack();

    static void Describe(engine::TypeBuilder<PowerSystem_NecromancerAttack>& t);

private:
    engine::Routine AttackAllEnemiesAroundSelf();
};

}  // namespace game
