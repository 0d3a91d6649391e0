/*
 * Rolls a chance on each circle summon event and, on a success, sends a projectile at one enemy
 * near the power. ActivatePower subscribes to the circle manager, the handler rolls and picks the
 * target, LaunchProjectile places the shot, and OnDestroy takes the subscription back. Which
 * circle did the summoning plays no part.
 */
#include "game/powers/PowerSystem_InfernalPortal.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/circles/CircleManager.h"
#include "game/factory/VFX.h"
#include "game/powers/PowerHelpers.h"
#include "game/projectile/Projectile.h"
#include "game/units/BattleServices.h"
#include "game/units/Unit.h"

namespace game {

void PowerSystem_InfernalPortal::ActivatePower() {
    if (CircleManager* cm = CircleManager::Instance.get()) {
        cm->OnCircleSummoned.AddListener(this, [this](SummoningCircle* c) { OnCircleSummoned(c); });
    }
}

// Integer division makes the chance rise in steps: with the default values, level 4 gives 1, level
// 5 gives 2 and level 12 gives 3. An IncreaseChanceEveryXLevel of 0 means no increase and keeps
// the division from failing. The sum is not capped; above 100 the roll just cannot miss.
int PowerSystem_InfernalPortal::Chance(int necromancerLevel) const {
    const int steps = IncreaseChanceEveryXLevel > 0 ? necromancerLevel / IncreaseChanceEveryXLevel : 0;
    return BaseSummonChance + SummonChanceIncrement * steps;
}

void PowerSystem_InfernalPortal::OnCircleSummoned(SummoningCircle* /*circle*/) {
    // The roll runs from 1 to 100, the upper bound being exclusive, so a chance of 0 never passes
    // and 100 does every time.
    if (world().random().Range(1, 101) > Chance(powers::NecromancerLevel())) return;
    std::vector<Unit*> found = powers::CollidersInCircle(world(), powers::PositionOf(*this), ScanRadius, TargetLayers);
    // Just the first hit is considered: if it is not alive, no other one is tried.
    if (found.empty() || !powers::Alive(found.front())) return;
    LaunchProjectile(found.front());
}

void PowerSystem_InfernalPortal::LaunchProjectile(Unit* target) {
    const engine::Vector2 start = target->position2D() + powers::RandomDirection(world().random()) * SpawnDistanceFromTarget;
    if (Projectile* p = battle::SpawnProjectile(ProjectileTemplate)) {
        p->InitializeProjectile(powers::Overlord(), target, ImpactDamage, start, TargetLayers);
    }
    // Played at the same start point as the shot, even when no projectile could be spawned.
    battle::SpawnVFX(LaunchVFX, start, 1.0f);
}

void PowerSystem_InfernalPortal::OnDestroy() {
    // The listener captures this, so it has to go before the power does.
    if (CircleManager* cm = CircleManager::Instance.get()) cm->OnCircleSummoned.RemoveListeners(this);
    PowerSystem::OnDestroy();
}

void PowerSystem_InfernalPortal::Describe(engine::TypeBuilder<PowerSystem_InfernalPortal>& t) {
    t.Base<PowerSystem>()
        .Field("BaseSummonChance", &PowerSystem_InfernalPortal::BaseSummonChance).Range(0, 100)
        .Field("SummonChanceIncrement", &PowerSystem_InfernalPortal::SummonChanceIncrement).Range(0, 100)
        .Field("IncreaseChanceEveryXLevel", &PowerSystem_InfernalPortal::IncreaseChanceEveryXLevel).Range(0, 1000)
        .Field("ScanRadius", &PowerSystem_InfernalPortal::ScanRadius).Range(engine::ranges::kDistance)
        .Field("SpawnDistanceFromTarget", &PowerSystem_InfernalPortal::SpawnDistanceFromTarget).Range(engine::ranges::kDistance)
        .Field("ImpactDamage", &PowerSystem_InfernalPortal::ImpactDamage).Range(engine::ranges::kAmount)
        .Field("TargetLayers", &PowerSystem_InfernalPortal::TargetLayers)
        .Field("LaunchVFX", &PowerSystem_InfernalPortal::LaunchVFX)
        .Field("ProjectileTemplate", &PowerSystem_InfernalPortal::ProjectileTemplate).Required();
}

}  // namespace game
