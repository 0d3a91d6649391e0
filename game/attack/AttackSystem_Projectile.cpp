/*
 * Fires projectiles instead of hitting directly. InitAttackSystem copies the projectile settings
 * from the unit type. AttackLaunch fires at the main target, then collects colliders around the
 * caster or target and hands them to the ExtraLaunch routine, which fires at them one by one and
 * counts its shots in extraTargetCounter.
 */
#include "game/attack/AttackSystem_Projectile.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/flow/GameConstants.h"
#include "game/projectile/Projectile.h"
#include "game/units/BattleServices.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"

namespace game {

void AttackSystem_Projectile::InitAttackSystem(Unit* owningUnit) {
    // The base call comes first because it sets unitData and the owner that SideLayer reads.
    AttackSystem::InitAttackSystem(owningUnit);
    if (unitData == nullptr) return;
    projectileType = unitData->ProjectileType;
    extraTargets = unitData->ExtraTargets;
    searchType = unitData->SearchType;
    extraLaunchDelay = unitData->ExtraLaunchDelay;
    extraTargetSearchRadius = unitData->ExtraTargetSearchRadius;
    if (HasAnyTag(unitData->tag, MinionTags::Range)) {
        float bonusRange = SideLayer() == kPlayerLayer ? battle::PlayerMinionBonuses().range : 1.0f;
        // A range bonus of 1.2 widens a search radius of 5 to 6, with minRange as the floor.
        extraTargetSearchRadius = std::max(bonusRange * extraTargetSearchRadius, GameConstants::minRange);
    }
}

void AttackSystem_Projectile::Fire(Unit* target) {
    Projectile* p = battle::SpawnProjectile(projectileType);
    if (p == nullptr) return;
    // Units without an AttackOrigin shoot from their own position.
    engine::Vector3 from = AttackOrigin ? AttackOrigin->position() : transform()->position();
    p->InitializeProjectile(owner, target, damage, {from.x, from.y},
                            owner != nullptr ? owner->TargetLayers : engine::LayerMask{});
}

void AttackSystem_Projectile::AttackLaunch(Unit* target) {
    if (projectileType == nullptr || !battle::HasObjectFactory() || target == nullptr) return;
    Fire(target);
    if (extraTargets <= 0) return;
    extraTargetCounter = 0;
    // A search around the caster falls back to the target's position when there is no owner.
    engine::Vector2 center = searchType == ExtraTargetSearchType::Target ? target->position2D()
                                                                          : (owner != nullptr ? owner->position2D()
                                                                                              : target->position2D());
    std::vector<engine::Collider2D*> found = world().GetSystem<engine::Physics2D>().OverlapCircleAll(
        center, extraTargetSearchRadius, owner != nullptr ? owner->TargetLayers : engine::LayerMask{});
    // Kept as Refs because the colliders are used after waits, when some may already be destroyed.
    extraTargetsHit.assign(found.begin(), found.end());
    StartRoutine(ExtraLaunch(extraTargetsHit));
}

// The list is taken by value, so the routine keeps its own copy across waits even if a later
// attack refills extraTargetsHit.
engine::Routine AttackSystem_Projectile::ExtraLaunch(std::vector<engine::Ref<engine::Collider2D>> found) {
    for (const engine::Ref<engine::Collider2D>& c : found) {
        // The wait comes before every find, including ones then skipped: with a delay of 0.2 and a
        // dead first find, the second is shot at after about 0.4 seconds.
        co_await engine::WaitForSeconds(extraLaunchDelay);
        if (extraTargetCounter >= extraTargets) co_return;
        engine::Collider2D* collider = c.get();
        if (collider == nullptr) continue;
        Unit* u = collider->gameObject()->GetComponent<Unit>();
        if (u == nullptr || !u->IsUnitAlive()) continue;
        Fire(u);
        // Only real shots count, so dead or unitless finds do not use up extraTargets.
        ++extraTargetCounter;
    }
}

void AttackSystem_Projectile::Describe(engine::TypeBuilder<AttackSystem_Projectile>& t) { t.Base<AttackSystem>(); }

}  // namespace game
