/*
 * Scans around the action, draws one unit at random and sends a projectile at it with the fixed
 * ProjectileDamage. Nothing here asks for an attack system, as the damage does not come from the
 * owner. The action completes in the same call, without waiting for the projectile to land.
 */
#include "game/custom_actions/CA_SpawnProjectile.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/factory/VFX.h"
#include "game/projectile/Projectile.h"
#include "game/units/BattleServices.h"
#include "game/units/Unit.h"
#include "game/units/UnitQueries.h"

namespace game {

void CA_SpawnProjectile::Describe(engine::TypeBuilder<CA_SpawnProjectile>& t) {
    t.Base<CustomActionSystem>()
        .Field("ProjectileDamage", &CA_SpawnProjectile::ProjectileDamage)
        .Field("DamageType", &CA_SpawnProjectile::DamageType)
        .Field("TargetLayers", &CA_SpawnProjectile::TargetLayers)
        .Field("ScanRadius", &CA_SpawnProjectile::ScanRadius)
        .Field("ProjectileTemplate", &CA_SpawnProjectile::ProjectileTemplate)
        .Field("LaunchProjectileVFX", &CA_SpawnProjectile::LaunchProjectileVFX);
}

void CA_SpawnProjectile::RunAction() {
    std::vector<Unit*> found = UnitsInCircle(world(), position2D(), ScanRadius, TargetLayers);
    if (!found.empty()) {
        // Relies on Range leaving out its upper bound: three units found give index 0, 1 or 2. An
        // empty list must never get here, as there would be no valid index.
        Unit* pick = found[static_cast<size_t>(world().random().Range(0, static_cast<int>(found.size())))];
        // The draw is not repeated, so picking a dead unit means no shot this time.
        if (pick->IsUnitAlive()) {
            if (Projectile* p = battle::SpawnProjectile(ProjectileTemplate)) {
                p->InitializeProjectile(owningUnit.get(), pick, ProjectileDamage, position2D(), TargetLayers);
            }
        }
    }
    battle::SpawnVFX(LaunchProjectileVFX, position2D(), 1.0f);
    ActionComplete();
}

}  // namespace game
