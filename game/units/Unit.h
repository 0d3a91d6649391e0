#pragma once

#include <cmath>
#include <cstdint>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/units/UnitTypes.h"

namespace engine {
class Animator;
class AvoidanceController;
class DestinationSetter;
class PathAgent;
class Transform;
}  // namespace engine

namespace game {

class AttackSystem;
class BuffDebuffHandler;
class HealthSystem;
class SO_Unit;
class TargetBehavior;

// The heart of every fighter: holds its unit type, runs a small state machine in every fixed
// step (search a target, walk to it, attack it in reach, turn on whoever hurts it), walks with
// the path agent and its avoidance, and reacts to the death and revival its health reports.
// Units are pooled: the object factory spawns them through InitUnit, and a unit that dies
// switches its object off, which hands it back to the pool.
class Unit final : public engine::Behaviour {
public:
    enum class UnitState : int32_t {
        Unknown = 0,
        Idle = 1,
        LookingForTarget = 2,
        MovingForward = 3,
        MovingToTarget = 4,
        Attacking = 5,
        Stunned = 6,
        Reviving = 7,
        Dead = 8,
    };

    // Designer fields.
    const SO_Unit* UnitData = nullptr;
    bool EnableAI = true;
    engine::LayerMask TargetLayers;
    engine::Ref<TargetBehavior> Behavior;
    engine::Ref<engine::Transform> ForwardTarget, BackTarget, RightTarget, LeftTarget;
    engine::Ref<engine::Transform> ObjToFlip;
    engine::Ref<engine::Animator> SpriteAnimator;

    // Run-time state.
    // (What the fixed step reads comes first, the events after it, so that the step touches
    // few cache lines of each of thousands of units.)
    engine::Ref<Unit> target;
    BuffDebuffHandler* buffDebuffHandler = nullptr;
    float moveSpeed = 1.0f;
    float checkForEnemiesInterval = 3.0f;
    float checkForTargetDistanceInterval = 0.35f;
    float distanceToTarget = INFINITY;
    bool canCheckForEnemies = false;
    float timer_CheckForEnemies = 0.0f;
    float timer_CheckForDistance = 0.0f;
    int32_t killCounter = 0;
    bool isStun = false;
    engine::Vector3 defaultScale{1, 1, 1};
    Prefixes prefix = Prefixes::None;
    AttackSystem* AttackStyle = nullptr;
    HealthSystem* Health = nullptr;
    UnitState state = UnitState::Unknown;
    // The unit type that raised this one (a summoner's retinue, a clone, an action's summons), set
    // by the factory at every spawn (see RaisedByScope); none for units the battle itself brought.
    const SO_Unit* raisedBy = nullptr;
    // This object's spawns so far: what tells one life of a pooled unit from its next (UnitLife).
    uint32_t spawnCount = 0;
    engine::Event<Unit*> OnTargetAcquire;
    engine::Event<Unit*> OnTargetKilled;  // declared for listeners; nothing raises it
    engine::Event<> OnSpawn;

    void InitUnit(const SO_Unit* newData, Prefixes newPrefix);
    void SetTarget(Unit* unit);
    void OverwriteTarget(Unit* unit) { SetTarget(unit); }
    void SetState(UnitState newState);
    bool IsUnitAlive() const { return state != UnitState::Reviving && state != UnitState::Dead; }
    float GetRVORadius() const;
    void ModifyMoveSpeed(float flatMod, float percentMod);
    void IncreaseKillCounter(int value) { killCounter += value; }
    Prefixes GetPrefix() const { return prefix; }
    engine::Transform* GetMoveDirection() const;
    void FlipUnit();
    void CalculateDistanceToTarget();

    engine::PathAgent* pathAgent() const { return agent_; }
    engine::DestinationSetter* destinationSetter() const { return setter_; }
    engine::AvoidanceController* avoidance() const { return avoidance_; }
    engine::Vector2 position2D() const;

    // Reactions to the unit's own health system.
    void OnDamageTaken(Unit* attacker, float damage, DamageTypes damageType);
    void OnDeath();
    void OnReviving();
    void OnRevived();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    static void Describe(engine::TypeBuilder<Unit>& t);

private:
    void SetAnimatorBool(const char* name, bool value);

    engine::PathAgent* agent_ = nullptr;
    engine::DestinationSetter* setter_ = nullptr;
    engine::AvoidanceController* avoidance_ = nullptr;
};

WIGHTMOOR_ENUM(Unit::UnitState, Unknown, Idle, LookingForTarget, MovingForward, MovingToTarget, Attacking, Stunned,
               Reviving, Dead)

}  // namespace game
