#pragma once

#include <cstdint>

#include "engine/content/Describe.h"
#include "engine/core/LayerMask.h"
#include "game/powers/PowerSystem.h"

namespace game {

class Projectile;
class SummoningCircle;
class Unit;
class VFX;

// Whenever a circle completes a summon, a portal may open: with a chance of BaseSummonChance
// plus SummonChanceIncrement for every IncreaseChanceEveryXLevel necromancer levels, the first
// enemy within ScanRadius of the power takes a ProjectileTemplate of ImpactDamage, launched
// from SpawnDistanceFromTarget away from it in a random direction.
class PowerSystem_InfernalPortal : public PowerSystem {
public:
    int32_t BaseSummonChance = 1;
    int32_t SummonChanceIncrement = 1;
    int32_t IncreaseChanceEveryXLevel = 5;
    float ScanRadius = 10.0f;
    float SpawnDistanceFromTarget = 6.0f;
    float ImpactDamage = 1.0f;
    engine::LayerMask TargetLayers;
    const VFX* LaunchVFX = nullptr;
    const Projectile* ProjectileTemplate = nullptr;

    void ActivatePower() override;
    void OnCircleSummoned(SummoningCircle* circle);
    void LaunchProjectile(Unit* target);
    void OnDestroy() override;
    // The chance in whole percent at a necromancer level.
    int Chance(int necromancerLevel) const;

    static void Describe(engine::TypeBuilder<PowerSystem_InfernalPortal>& t);
};

}  // namespace game
