#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/units/DamageSource.h"
#include "game/units/UnitTypes.h"

namespace engine {
class Transform;
}

namespace game {

class SO_Unit;
class Unit;
class VFX;

// A unit's way of fighting. The base turns the unit type and the run-wide bonuses into the
// numbers the unit fights with, runs the cooldown, and owns DealDamage: the one place where a
// crit is rolled, the target's health takes the hit, statistics are counted and life is stolen.
// Projectiles, actions, abilities and powers deal their damage through it too.
class AttackSystem : public engine::Behaviour {
public:
    // Designer fields.
    engine::Ref<engine::Transform> AttackOrigin;  // where projectiles start
    const VFX* lifeStealVFX = nullptr;

    engine::Event<> OnAttackInitialized;
    engine::Event<Unit*> OnAttackLaunch;
    engine::Event<float> OnDealDamage;
    engine::Event<float> OnCrit;

    bool isAttackOnCooldown = false;
    Unit* owner = nullptr;
    const SO_Unit* unitData = nullptr;
    float damage = 1.0f;
    DamageTypes damageType = DamageTypes::Normal;
    float critChance = 0.0f;
    float critDamage = 0.0f;
    float attackArea = 0.0f;
    float lifeSteal = 0.0f;  // flat health per damaging hit; kept for the object's whole life
    const VFX* VFX_Crit = nullptr;
    float attackCooldown = 1.0f;
    float attackRange = 1.5f;
    float detectionRange = 1.0f;
    bool canMoveAndAttack = true;
    float moveSpeedWhenAttacking = 1.0f;
    // What the hits this unit deals right now come from (see DamageSourceScope); the unit's own
    // attack unless a projectile, an effect or an action is dealing them.
    DamageSource damageSource;

    virtual void InitAttackSystem(Unit* owningUnit);
    void ResetAttackStats();
    void Attack(Unit* target);
    virtual void AttackLaunch(Unit* target);
    void DealDamage(Unit* target, float newDamage, DamageTypes damageTypeOverride);

    bool GetCanMoveAndAttack() const { return canMoveAndAttack; }
    float GetAttackRange() const { return attackRange; }
    float GetDetectRange() const { return detectionRange; }
    float GetAttackingMoveSpeed() const { return moveSpeedWhenAttacking; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<AttackSystem>& t);

protected:
    // The layer of the owner (the side), or of this object without one.
    int SideLayer() const;

private:
    engine::Routine Cooldown(float seconds);
};

}  // namespace game
