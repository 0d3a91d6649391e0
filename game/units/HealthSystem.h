#pragma once

#include <cstdint>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/units/UnitTypes.h"

namespace engine {
class GameObject;
}

namespace game {

class Gravestone;
class SO_Unit;
class Unit;

// A unit's health, armour and lives: takes every hit of the game, heals, raises the unit at a
// grave while it has lives left, and reports the final death. Its events are the hooks the
// unit, its health bar, buffs and abilities listen to.
class HealthSystem : public engine::Behaviour {
public:
    engine::Event<> OnHealthInitialized;
    engine::Event<Unit*, float, DamageTypes> OnDamageTaken;  // damage after armour
    engine::Event<float> OnHeal;                             // the amount asked for
    engine::Event<Unit*> OnDeath_Unit;
    engine::Event<> OnDeath;
    engine::Event<> OnReviving;
    engine::Event<> OnRevived;
    engine::Event<bool> OnInvulnerableChange;
    engine::Event<float> OnMaxHealthChanged;

    Unit* owner = nullptr;
    const SO_Unit* unitData = nullptr;
    bool isAlive = true;
    float hp = 1.0f;
    float maxHP = 1.0f;
    float armor = 0.0f;  // designer field on the template; never changed at run time
    int32_t life = 1;
    float reviveTime = 2.5f;
    bool isReviving = false;
    bool isInvulnerable = false;
    const Gravestone* reviveTemplate = nullptr;
    engine::Ref<engine::GameObject> lastCreatedGrave;
    // Souls that custom actions collect on this unit (fractions of a soul allowed); nothing reads
    // them yet.
    float soulCount = 0.0f;

    void InitHealthSystem(Unit* owningUnit);
    void ResetHealthStats();
    void Damage(Unit* attacker, float damage, DamageTypes damageType);
    void Heal(float amount);
    void ModifyMaxHP(float amount, bool updateCurrentHealth);
    void ModifyLife(int amount) { life += amount; }
    void SetInvulnerable(bool invulnerable);
    void ForceKill();

    float GetHP() const { return hp; }
    float GetMaxHP() const { return maxHP; }
    float GetArmor() const { return armor; }
    bool GetIsAlive() const { return isAlive; }
    int GetLife() const { return life; }
    bool GetIsInvulnerable() const { return isInvulnerable; }

    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<HealthSystem>& t);

private:
    engine::Routine Revive();
    void FinalDeath();

    engine::RoutineHandle reviveRoutine_;
};

}  // namespace game
