/*
 * Runs a repeating area hit around the unit it sits on. Enabling starts a coroutine that waits one
 * interval, reads the area bonus and hands it to Pulse, which finds the units in the circle and
 * deals the damage through the owner's AttackStyle. Bonus, position and attack damage are read
 * anew for each pulse, so a change shows at the next one.
 */
#include "game/abilities/DamagePulse.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/attack/AttackSystem.h"
#include "game/factory/VFX.h"
#include "game/units/BattleServices.h"
#include "game/units/DamageSourceScope.h"
#include "game/units/Unit.h"
#include "game/units/UnitQueries.h"

namespace game {

void DamagePulse::Describe(engine::TypeBuilder<DamagePulse>& t) {
    t.Field("DamageModifer", &DamagePulse::DamageModifer).Range(0, 1000)
        .Field("DamageOverwrite", &DamagePulse::DamageOverwrite).Range(-1, engine::ranges::kAmount.max)
        .Field("DamageType", &DamagePulse::DamageType)
        .Field("DamageRadius", &DamagePulse::DamageRadius).Range(engine::ranges::kDistance)
        .Field("DamageInterval", &DamagePulse::DamageInterval).Range(0.02, engine::ranges::kSeconds.max)
        .Field("TargetLayers", &DamagePulse::TargetLayers)
        .Field("VFX_DamagePulse", &DamagePulse::VFX_DamagePulse)
        .Field("VFX_DamageImpact", &DamagePulse::VFX_DamageImpact);
}

void DamagePulse::Awake() { owningUnit = GetComponent<Unit>(); }

void DamagePulse::OnEnable() { StartRoutine(Pulses()); }

engine::Routine DamagePulse::Pulses() {
    while (gameObject()->activeInHierarchy()) {
        // The wait comes first, so enabling gives no hit at once: with an interval of 1 the first
        // lands a second later.
        co_await engine::WaitForSeconds(DamageInterval);
        Pulse(battle::PlayerMinionBonuses().area);
    }
}

void DamagePulse::Pulse(float area) {
    Unit* owner = owningUnit;
    if (owner == nullptr || owner->AttackStyle == nullptr) return;
    const engine::Vector2 at = owner->position2D();
    battle::SpawnVFX(VFX_DamagePulse, at, area);
    // Zero counts as no overwrite. With the default of -1, attack damage 20 and a modifier of 1.5
    // give 30; an overwrite of 5 gives 5.
    const float damage = DamageOverwrite > 0.0f ? DamageOverwrite : owner->AttackStyle->damage * DamageModifer;
    DamageSourceScope source(owner, DamageSourceKind::Ability, *this);
    for (Unit* u : UnitsInCircle(world(), at, area * DamageRadius, TargetLayers)) {
        // The circle was queried before the first hit, so life is checked just before each one.
        if (!u->IsUnitAlive()) continue;
        battle::SpawnVFX(VFX_DamageImpact, u->position2D(), 1.0f);
        owner->AttackStyle->DealDamage(u, damage, DamageType);
    }
}

}  // namespace game
