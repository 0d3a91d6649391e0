#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"

namespace game {

class Projectile;
class Unit;

// A boss that calls light down from the sky: every Interval it picks a random unit around
// itself and drops a projectile on it from SpawnDistanceFromTarget away, in a random direction.
// It runs from the moment the boss appears, pinned or not.
class Boss_MoonFall : public engine::Behaviour {
public:
    float BaseDamage = 1.0f;
    float Interval = 1.0f;
    float SearchRadius = 10.0f;
    float SpawnDistanceFromTarget = 5.0f;
    const Projectile* ProjectileTemplate = nullptr;
    engine::LayerMask TargetLayers;

    engine::Ref<Unit> owner;

    // Picks a target and launches one projectile at it (or skips this turn).
    void LaunchProjectile();

    void Awake() override;
    // Started each time the boss is (re)spawned: pooled units are switched on again, not made.
    void OnEnable() override;

    static void Describe(engine::TypeBuilder<Boss_MoonFall>& t);

private:
    engine::Routine StartTick();
};

}  // namespace game
