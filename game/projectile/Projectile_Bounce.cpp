/*
 * Extends the base hit with a choice of the next target. After each hit that leaves the shot
 * flying with a positive hit counter, it searches around itself, picks a unit and aims again, so
 * the ordinary flight step carries it on.
 */
#include "game/projectile/Projectile_Bounce.h"

#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/units/Unit.h"
#include "game/units/UnitQueries.h"

namespace game {

void Projectile_Bounce::Describe(engine::TypeBuilder<Projectile_Bounce>& t) {
    t.Base<Projectile>()
        .Field("BounceSearchRadius", &Projectile_Bounce::BounceSearchRadius)
        .Field("BonusHitCountChance", &Projectile_Bounce::BonusHitCountChance)
        .Field("BonusHitCount", &Projectile_Bounce::BonusHitCount);
}

void Projectile_Bounce::InitializeProjectile(Unit* owner, Unit* target, float damage, engine::Vector2 spawnPosition,
                                             engine::LayerMask targetLayers) {
    Projectile::InitializeProjectile(owner, target, damage, spawnPosition, targetLayers);
    // Range leaves out its upper bound, so a chance of 0 never wins and 100 always does. A win
    // with HitCount 3 and BonusHitCount 2 starts the counter at 5.
    if (world().random().Range(1, 101) <= BonusHitCountChance) _hitCounter = HitCount + BonusHitCount;
}

void Projectile_Bounce::DealDamage(Unit* target) {
    Projectile::DealDamage(target);
    if (!flying() || _hitCounter <= 0) return;
    std::vector<Unit*> candidates = UnitsInCircle(world(), position2D(), BounceSearchRadius, _targetLayers);
    // Only the unit just hit is ruled out; one hit earlier may be picked again, so two units can
    // pass the shot back and forth.
    std::erase(candidates, target);
    if (candidates.empty()) {
        DestroyProjectile();
        return;
    }
    // Every candidate is as likely as any other.
    Unit* next = candidates.size() == 1
                     ? candidates.front()
                     : candidates[static_cast<size_t>(world().random().Range(0, static_cast<int>(candidates.size())))];
    _target = next;
    // The flag and position still describe the previous target, so both are renewed before the
    // direction is worked out.
    isTargetAlive = next->IsUnitAlive();
    _targetPosition = next->transform()->position();
    CalculateDirectionToTarget();
}

}  // namespace game
