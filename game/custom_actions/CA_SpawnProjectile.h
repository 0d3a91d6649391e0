#pragma once

#include "engine/core/LayerMask.h"
#include "game/custom_actions/CustomActionSystem.h"
#include "game/units/UnitTypes.h"

namespace game {

class Projectile;
class VFX;

// One ProjectileTemplate from the action at a unit picked at random among those on
// TargetLayers within ScanRadius, for the owner; the launch effect shows whether or not a shot
// left.
class CA_SpawnProjectile : public CustomActionSystem {
public:
    float ProjectileDamage = 1.0f;
    // Declared for designers; the shot deals the damage kind of the projectile template.
    DamageTypes DamageType = DamageTypes::Normal;
    engine::LayerMask TargetLayers;
    float ScanRadius = 1.0f;
    const Projectile* ProjectileTemplate = nullptr;
    const VFX* LaunchProjectileVFX = nullptr;

    void RunAction() override;

    static void Describe(engine::TypeBuilder<CA_SpawnProjectile>& t);
};

}  // namespace game
