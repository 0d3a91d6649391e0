#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "game/units/UnitTypes.h"

namespace game {

class Unit;
class VFX;

// Sends part or all of every hit its unit takes back at the attacker, as Reflect damage dealt by
// the unit: FlatDamageOverride when it is above 0, else (DamageReflectModifier + 1) × the damage
// taken. Never against the necromancer's overlord, never damage over time, and never a reflected
// hit (its own kind), so two reflectors cannot bounce a hit back and forth for ever.
class ReflectDamage : public engine::Behaviour {
public:
    // "this will be the flat damage reflected if value is above 0, will not take damage modifier
    // into account"
    float FlatDamageOverride = -1.0f;
    // "percentage, 0 = 100% damage taken reflected | 0.5 = 150% of damage taken reflected | -0.5 =
    // 50% of damage taken reflected"
    float DamageReflectModifier = 0.0f;
    // "Additional damage types to filter out. Reflect damage type will be automatically filtered out
    // if not reflect vs reflect = infinite loop"
    std::vector<DamageTypes> OtherDamageTypesToIgnore;
    const VFX* ReflectVFX = nullptr;

    Unit* owningUnit = nullptr;
    DamageTypes damageType = DamageTypes::Reflect;

    void OnDamageTaken(Unit* attacker, float damageTaken, DamageTypes damageTypeTaken);

    void Awake() override;

    static void Describe(engine::TypeBuilder<ReflectDamage>& t);
};

}  // namespace game
