/*
 * Charges up from player-side spawns and releases a projectile when full. The factory's spawn
 * event feeds OnUnitSpawn, which filters by tag and passes matches to IncreaseSoulCount; that
 * compares the count with the threshold and calls Launch. OnHealthInitialize sets the threshold
 * and opens the gate, so spawns before it are not counted.
 */
#include "game/abilities/SpiritMediumUnleash.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/attack/AttackSystem.h"
#include "game/factory/ObjectFactory.h"
#include "game/projectile/Projectile.h"
#include "game/units/BattleServices.h"
#include "game/units/HealthSystem.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"

namespace game {

void SpiritMediumUnleash::Describe(engine::TypeBuilder<SpiritMediumUnleash>& t) {
    t.Field("ValidMinionTags", &SpiritMediumUnleash::ValidMinionTags)
        .Field("DamageModifier", &SpiritMediumUnleash::DamageModifier).Range(0, 1000)
        .Field("ProjectileTemplate", &SpiritMediumUnleash::ProjectileTemplate).Required()
        .Field("SearchRadius", &SpiritMediumUnleash::SearchRadius).Range(engine::ranges::kDistance)
        .Field("TargetLayers", &SpiritMediumUnleash::TargetLayers);
}

void SpiritMediumUnleash::Awake() {
    owningUnit = GetComponent<Unit>();
    if (auto* health = GetComponent<HealthSystem>()) health->OnHealthInitialized.AddListener(this, [this] { OnHealthInitialize(); });
    if (ObjectFactory* factory = ObjectFactory::Instance.get()) {
        factory->OnUnitSpawned_Player.AddListener(this, [this](Unit* u) { OnUnitSpawn(u); });
    }
}

void SpiritMediumUnleash::OnHealthInitialize() {
    soulCount = 0;
    const HealthSystem* health = owningUnit != nullptr ? owningUnit->Health : nullptr;
    // A maximum of 25.8 gives a threshold of 25. The cap at 1e9 keeps the conversion within the
    // range of int.
    maxHealth = health != nullptr ? static_cast<int>(std::min(std::floor(health->GetMaxHP()), 1e9f)) : 0;
    isInitialized = true;
}

// The factory listener stays registered while the component is off, so this flag is what stops the
// counting until health is set up again.
void SpiritMediumUnleash::OnDisable() { isInitialized = false; }

void SpiritMediumUnleash::OnUnitSpawn(Unit* unit) {
    if (!isInitialized || unit == nullptr || unit->UnitData == nullptr) return;
    if (HasAnyTag(unit->UnitData->tag, ValidMinionTags)) IncreaseSoulCount();
}

void SpiritMediumUnleash::IncreaseSoulCount() {
    soulCount += 1;
    // With a threshold of 3 the third soul launches. A threshold of 0, as when there is no health
    // component, makes each soul launch.
    if (soulCount < maxHealth) return;
    // The souls are spent before Launch looks for a target, so a launch that finds none still
    // starts the count over.
    soulCount = 0;
    Launch();
}

void SpiritMediumUnleash::Launch() {
    if (owningUnit == nullptr || owningUnit->AttackStyle == nullptr) return;
    const AttackSystem& attack = *owningUnit->AttackStyle;
    const engine::Vector2 from = owningUnit->position2D();
    std::vector<engine::Collider2D*> found = world().GetSystem<engine::Physics2D>().OverlapCircleAll(
        from, std::max(SearchRadius, attack.GetAttackRange()), TargetLayers);
    if (found.empty()) return;
    // The upper bound is the list's size, so this relies on the integer Range leaving it out; the
    // empty check above guarantees at least one candidate.
    engine::Collider2D* picked = found[world().random().Range(0, static_cast<int>(found.size()))];
    // The overlap returns colliders, not units; if the one picked has no Unit, this launch is
    // dropped without a second pick.
    Unit* target = picked->gameObject()->GetComponent<Unit>();
    if (target == nullptr) return;
    Projectile* shot = battle::SpawnProjectile(ProjectileTemplate);
    if (shot == nullptr) return;
    shot->InitializeProjectile(owningUnit, target, attack.damage * DamageModifier, from, TargetLayers);
}

}  // namespace game
