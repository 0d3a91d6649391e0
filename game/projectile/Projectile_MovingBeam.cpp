/*
 * Adds a damaging beam to an ordinary flying shot. The fixed step moves the shot and then
 * refreshes the beam's two ends; a separate routine wakes at its own interval, casts a ray between
 * the ends last stored and damages the units it meets. The two share only beamStartPos and
 * beamEndPos, so the ends must be placed before the routine reads them.
 */
#include "game/projectile/Projectile_MovingBeam.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "game/attack/AttackSystem.h"
#include "game/factory/VFX.h"
#include "game/units/BattleServices.h"
#include "game/units/DamageSourceScope.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void Projectile_MovingBeam::Describe(engine::TypeBuilder<Projectile_MovingBeam>& t) {
    t.Base<Projectile>()
        .Field("BeamDamage", &Projectile_MovingBeam::BeamDamage)
        .Field("BeamDamageType", &Projectile_MovingBeam::BeamDamageType)
        .Field("BeamTickInterval", &Projectile_MovingBeam::BeamTickInterval)
        .Field("Beam", &Projectile_MovingBeam::Beam)
        .Field("BeamImpactVFX", &Projectile_MovingBeam::BeamImpactVFX);
}

void Projectile_MovingBeam::InitializeProjectile(Unit* owner, Unit* target, float damage, engine::Vector2 spawnPosition,
                                                 engine::LayerMask targetLayers) {
    Projectile::InitializeProjectile(owner, target, damage, spawnPosition, targetLayers);
    PlaceBeam();
    // BeamDamage is separate from the damage passed to the launch, which is handed to the base
    // class.
    if (BeamTickInterval > 0.0f && BeamDamage > 0.0f) StartRoutine(BurnAlongTheBeam());
}

void Projectile_MovingBeam::FixedUpdate() {
    StepFlight();
    // The flight step may have destroyed the shot, in which case the beam must not be placed
    // again.
    if (!flying()) return;
    Unit* owner = _owner.get();
    if (owner == nullptr || !owner->IsUnitAlive()) {
        DestroyProjectile();
        return;
    }
    PlaceBeam();
}

void Projectile_MovingBeam::PlaceBeam() {
    beamStartPos = transform()->position();
    // Without an owner both ends coincide, giving a beam of zero length that the burn routine
    // skips.
    beamEndPos = beamStartPos;
    if (Unit* owner = _owner.get()) {
        engine::Transform* origin = owner->AttackStyle != nullptr ? owner->AttackStyle->AttackOrigin.get() : nullptr;
        beamEndPos = origin != nullptr ? origin->position() : owner->transform()->position();
    }
    if (engine::LineRenderer* line = Beam.get()) line->SetPositions(beamStartPos, beamEndPos);
}

engine::Routine Projectile_MovingBeam::BurnAlongTheBeam() {
    while (gameObject()->activeInHierarchy()) {
        // The wait comes first, so the launch itself burns nobody: with an interval of 0.5 the
        // first tick falls about half a second in.
        co_await engine::WaitForSeconds(BeamTickInterval);
        const engine::Vector2 from{beamStartPos.x, beamStartPos.y};
        const engine::Vector2 to{beamEndPos.x, beamEndPos.y};
        const float length = engine::Vector2::Distance(from, to);
        // A zero-length beam has no direction to cast along. Continuing leads back to the wait, so
        // the loop still pauses between tries.
        if (length <= 0.0f) continue;
        Unit* owner = _owner.get();
        const bool ownerAlive = owner != nullptr && owner->IsUnitAlive() && owner->AttackStyle != nullptr;
        // Covers all hits of this tick and ends with the loop body, so it is never held across the
        // wait.
        DamageSourceScope source(owner, DamageSourceKind::Projectile, *this);
        for (const engine::RaycastHit2D& hit :
             world().GetSystem<engine::Physics2D>().RaycastAll(from, to - from, length, _targetLayers)) {
            // Colliders whose own object carries no Unit are passed over.
            Unit* u = hit.collider->gameObject()->GetComponent<Unit>();
            if (u == nullptr || !u->IsUnitAlive()) continue;
            // Read before the damage, which may fell the unit, so the effect appears where it was
            // struck.
            engine::Vector2 at = u->position2D();
            // An owner without an AttackStyle also takes the fallback below, where the damage goes
            // straight to the unit's health with no attacker named.
            if (ownerAlive) owner->AttackStyle->DealDamage(u, BeamDamage, BeamDamageType);
            else if (u->Health != nullptr) u->Health->Damage(nullptr, BeamDamage, BeamDamageType);
            battle::SpawnVFX(BeamImpactVFX, at, 1.0f);
        }
    }
}

}  // namespace game
