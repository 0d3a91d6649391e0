/*
 * Turns one impact into an area hit: the units in the blast circle are gathered first, then each
 * is struck through the base class's ApplyHit and counted with CountHit. The object's layer
 * decides whether the player's area bonus applies to the radius and the effect.
 */
#include "game/projectile/Projectile_AOE.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/factory/VFX.h"
#include "game/units/BattleServices.h"
#include "game/units/Unit.h"
#include "game/units/UnitQueries.h"

namespace game {

void Projectile_AOE::Describe(engine::TypeBuilder<Projectile_AOE>& t) {
    t.Base<Projectile>()
        .Field("HitRadiusOverwrite", &Projectile_AOE::HitRadiusOverwrite)
        .Field("VFX_Explode", &Projectile_AOE::VFX_Explode);
}

float Projectile_AOE::BlastRadius() const {
    if (gameObject()->layer() != kPlayerProjectileLayer) return HitRadiusOverwrite;
    // An overwrite of 2 with an area bonus of 1.5 gives 3; an overwrite of 0.5 with a bonus of 1.2
    // gives 0.6, raised to 1.
    if (HitRadiusOverwrite > 0.0f) return std::max(HitRadiusOverwrite * battle::PlayerMinionBonuses().area, 1.0f);
    return std::max(_attackArea, 0.1f);
}

float Projectile_AOE::EffectScale() const {
    return gameObject()->layer() == kPlayerProjectileLayer ? battle::PlayerMinionBonuses().area : 1.0f;
}

void Projectile_AOE::DealDamage(Unit*) {
    // Position, owner and launch number are taken before the first hit, since a relaunch during
    // the loop would change them.
    const engine::Vector2 at = position2D();
    std::vector<Unit*> caught = UnitsInCircle(world(), at, BlastRadius(), _targetLayers);
    battle::SpawnVFX(VFX_Explode, at, EffectScale());
    if (caught.empty()) {
        DestroyProjectile();
        return;
    }
    Unit* owner = _owner.get();
    const uint32_t launch = launchCount();
    for (Unit* u : caught) {
        // An earlier hit in this loop may have felled this unit.
        if (!u->IsUnitAlive()) continue;
        PlayImpactEffects(at);
        ApplyHit(u, owner);
        // Once the shot has ended (or been pooled and fired again by a death these hits set
        // off), the remaining hits still land but count against nothing.
        if (flying() && launchCount() == launch) CountHit();
    }
}

}  // namespace game
