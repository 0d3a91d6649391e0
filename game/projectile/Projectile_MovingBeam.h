#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/projectile/Projectile.h"

namespace engine {
class LineRenderer;
}

namespace game {

// A shot that drags a beam behind it, from where it flies back to its owner's attack origin:
// every BeamTickInterval seconds each living unit the beam crosses takes BeamDamage (through
// the owner's attack system while the owner lives). Setting BeamDamage or BeamTickInterval to 0
// keeps the look without the damage. The shot ends when its owner is gone or down.
class Projectile_MovingBeam : public Projectile {
public:
    // Beam Settings
    float BeamDamage = 1.0f;  // per tick
    DamageTypes BeamDamageType = DamageTypes::Normal;
    float BeamTickInterval = 1.0f;
    engine::Ref<engine::LineRenderer> Beam;  // its two points are set every step
    const VFX* BeamImpactVFX = nullptr;
    engine::Vector3 beamStartPos;
    engine::Vector3 beamEndPos;

    void InitializeProjectile(Unit* owner, Unit* target, float damage, engine::Vector2 spawnPosition,
                              engine::LayerMask targetLayers) override;
    void FixedUpdate() override;

    static void Describe(engine::TypeBuilder<Projectile_MovingBeam>& t);

private:
    // Sets the beam's ends (the shot, the owner's attack origin) and draws it.
    void PlaceBeam();
    engine::Routine BurnAlongTheBeam();
};

}  // namespace game
