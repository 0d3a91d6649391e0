/*
 * Listens to its unit's damage event and answers a qualifying hit with damage to the attacker. The
 * filters in OnDamageTaken run first, then the amount is worked out, and the hit goes through the
 * unit's AttackSystem if it has one.
 */
#include "game/abilities/ReflectDamage.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "game/attack/AttackSystem.h"
#include "game/factory/VFX.h"
#include "game/units/BattleServices.h"
#include "game/units/DamageSourceScope.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void ReflectDamage::Describe(engine::TypeBuilder<ReflectDamage>& t) {
    t.Field("FlatDamageOverride", &ReflectDamage::FlatDamageOverride).Range(-1, engine::ranges::kAmount.max)
        .Field("DamageReflectModifier", &ReflectDamage::DamageReflectModifier).Range(-0.9, 5)
        .Field("OtherDamageTypesToIgnore", &ReflectDamage::OtherDamageTypesToIgnore)
        .Field("ReflectVFX", &ReflectDamage::ReflectVFX);
}

void ReflectDamage::Awake() {
    owningUnit = GetComponent<Unit>();
    if (auto* health = GetComponent<HealthSystem>()) {
        health->OnDamageTaken.AddListener(this, [this](Unit* a, float d, DamageTypes t) { OnDamageTaken(a, d, t); });
    }
}

void ReflectDamage::OnDamageTaken(Unit* attacker, float damageTaken, DamageTypes damageTypeTaken) {
    // Damage that names no living attacker has nobody to send it back to.
    if (attacker == nullptr || !attacker->IsUnitAlive() || attacker == battle::Overlord()) return;
    if (damageTypeTaken == DamageTypes::BuffDebuff || damageTypeTaken == damageType) return;
    if (std::find(OtherDamageTypesToIgnore.begin(), OtherDamageTypesToIgnore.end(), damageTypeTaken) !=
        OtherDamageTypesToIgnore.end()) {
        return;
    }
    // With a modifier of 0.5 a hit of 20 returns 30, and with -0.5 it returns 10. An override of 0
    // counts as unset, like the default -1.
    const float reflected = FlatDamageOverride > 0.0f ? FlatDamageOverride : (DamageReflectModifier + 1.0f) * damageTaken;
    // Read before the damage is dealt, since that hit may kill the attacker and the effect still
    // needs the spot.
    const engine::Vector2 at = attacker->position2D();
    if (owningUnit != nullptr && owningUnit->AttackStyle != nullptr) {
        DamageSourceScope source(owningUnit, DamageSourceKind::Ability, *this);
        owningUnit->AttackStyle->DealDamage(attacker, reflected, damageType);
    } else if (attacker->Health != nullptr) {
        attacker->Health->Damage(owningUnit, reflected, damageType);
    }
    battle::SpawnVFX(ReflectVFX, at, 1.0f);
}

}  // namespace game
