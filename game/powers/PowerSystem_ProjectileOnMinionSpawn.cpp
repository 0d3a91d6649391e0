/*
 * Keeps a list of enemies and fires one projectile at a random one when a player-side unit with a
 * valid tag spawns. NPC spawn and death events maintain the list, and a minion spawn draws a
 * target from it. LaunchProjectile then asks ShotDamage and ShotStart, which derived powers
 * override, for the strength and origin of the shot. OnDestroy ends all three subscriptions.
 */
#include "game/powers/PowerSystem_ProjectileOnMinionSpawn.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/factory/ObjectFactory.h"
#include "game/factory/VFX.h"
#include "game/powers/PowerHelpers.h"
#include "game/projectile/Projectile.h"
#include "game/units/BattleServices.h"
#include "game/units/Unit.h"

namespace game {

void PowerSystem_ProjectileOnMinionSpawn::ActivatePower() {
    // The list starts empty and is filled by spawn events alone, so NPCs that were there before
    // activation are not targets.
    targets_.clear();
    ObjectFactory* f = ObjectFactory::Instance.get();
    if (f == nullptr) return;
    f->OnUnitSpawned_Player.AddListener(this, [this](Unit* u) { OnMinionSpawned(u); });
    f->OnUnitSpawned_NPC.AddListener(this, [this](Unit* u) { OnNPCSpawned(u); });
    f->OnUnitDeath_NPC.AddListener(this, [this](Unit* u) { OnNPCDeath(u); });
}

void PowerSystem_ProjectileOnMinionSpawn::OnNPCSpawned(Unit* newNPC) {
    if (newNPC != nullptr) targets_.push_back(newNPC);
}

void PowerSystem_ProjectileOnMinionSpawn::OnNPCDeath(Unit* dyingNPC) {
    // Matches by identity; a dying NPC that was never listed is simply not found.
    auto it = std::find_if(targets_.begin(), targets_.end(), [dyingNPC](const engine::Ref<Unit>& r) { return r.get() == dyingNPC; });
    if (it != targets_.end()) targets_.erase(it);
}

void PowerSystem_ProjectileOnMinionSpawn::OnMinionSpawned(Unit* newUnit) {
    // References whose unit no longer exists test false. Clearing them before the empty test and
    // the draw keeps the pick from landing on a vanished unit.
    std::erase_if(targets_, [](const engine::Ref<Unit>& r) { return !r; });
    if (targets_.empty() || !powers::SharesTag(newUnit, ValidMinionTags)) return;
    // The upper bound is exclusive: three targets give an index from 0 to 2. The empty test above
    // guarantees at least one entry.
    Unit* target = targets_[static_cast<size_t>(world().random().Range(0, static_cast<int>(targets_.size())))].get();
    // There is one draw per spawn; if it hits a unit that is not alive, no shot follows.
    if (!powers::Alive(target)) return;
    LaunchProjectile(target);
}

void PowerSystem_ProjectileOnMinionSpawn::LaunchProjectile(Unit* target) {
    // Worked out at launch, so the level or circle count of that moment applies. The member keeps
    // the damage of the latest shot.
    finalDamage = ShotDamage();
    const engine::Vector2 start = ShotStart(*target);
    if (Projectile* p = battle::SpawnProjectile(ProjectileTemplate)) {
        p->InitializeProjectile(powers::Overlord(), target, finalDamage, start, TargetLayers);
    }
    // Shown at the shot's origin even if no projectile was spawned.
    battle::SpawnVFX(LaunchVFX, start, 1.0f);
}

void PowerSystem_ProjectileOnMinionSpawn::OnDestroy() {
    // All three listeners capture this, so each must be removed before the power goes away.
    if (ObjectFactory* f = ObjectFactory::Instance.get()) {
        f->OnUnitSpawned_Player.RemoveListeners(this);
        f->OnUnitSpawned_NPC.RemoveListeners(this);
        f->OnUnitDeath_NPC.RemoveListeners(this);
    }
    targets_.clear();
    PowerSystem::OnDestroy();
}

void PowerSystem_ProjectileOnMinionSpawn::Describe(engine::TypeBuilder<PowerSystem_ProjectileOnMinionSpawn>& t) {
    t.Base<PowerSystem>()
        .Field("BaseDamage", &PowerSystem_ProjectileOnMinionSpawn::BaseDamage).Range(engine::ranges::kAmount)
        .Field("TargetLayers", &PowerSystem_ProjectileOnMinionSpawn::TargetLayers)
        .Field("ValidMinionTags", &PowerSystem_ProjectileOnMinionSpawn::ValidMinionTags)
        .Field("LaunchVFX", &PowerSystem_ProjectileOnMinionSpawn::LaunchVFX)
        .Field("ProjectileTemplate", &PowerSystem_ProjectileOnMinionSpawn::ProjectileTemplate).Required();
}

}  // namespace game
