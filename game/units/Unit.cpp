/*
 * Drives a pooled fighter from spawn to death. InitUnit resets what an earlier life left behind,
 * then FixedUpdate picks a target, measures the distance to it and attacks once it is in reach.
 * SetTarget and SetState carry these decisions out: the first steers the destination setter, the
 * second adjusts the path agent and the animator. Health events can interrupt the loop by changing
 * the target or the state. SetTarget(nullptr) reads the current state to choose between walking on
 * and stopping, so callers set the state first.
 */
#include "game/units/Unit.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/AvoidanceController.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/PathAgent.h"
#include "engine/render/Animator.h"
#include "game/attack/AttackSystem.h"
#include "game/behaviors/TargetBehavior.h"
#include "game/buff_debuff/BuffDebuffHandler.h"
#include "game/units/BattleServices.h"
#include "game/units/HealthSystem.h"
#include "game/units/SO_Unit.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

void Unit::Describe(engine::TypeBuilder<Unit>& t) {
    t.Field("UnitData", &Unit::UnitData)
        .Field("EnableAI", &Unit::EnableAI)
        .Field("TargetLayers", &Unit::TargetLayers)
        .Field("Behavior", &Unit::Behavior)
        .Field("ForwardTarget", &Unit::ForwardTarget)
        .Field("BackTarget", &Unit::BackTarget)
        .Field("RightTarget", &Unit::RightTarget)
        .Field("LeftTarget", &Unit::LeftTarget)
        .Field("ObjToFlip", &Unit::ObjToFlip)
        .Field("SpriteAnimator", &Unit::SpriteAnimator);
}

Vector2 Unit::position2D() const {
    Vector3 p = transform()->position();
    return {p.x, p.y};
}

// EnableAI is read here once for the movement parts: with it off, agent_ and setter_ stay null,
// and the null checks further down turn steering into a no-op. The scale is recorded now so that
// InitUnit can restore it at every spawn.
void Unit::Awake() {
    defaultScale = transform()->localScale();
    Health = GetComponent<HealthSystem>();
    AttackStyle = GetComponent<AttackSystem>();
    avoidance_ = GetComponent<engine::AvoidanceController>();
    if (EnableAI) {
        agent_ = GetComponent<engine::PathAgent>();
        setter_ = GetComponent<engine::DestinationSetter>();
    }
    if (avoidance_ != nullptr && UnitData != nullptr) avoidance_->priority = UnitData->AvoidancePriority;
    if (Health != nullptr) {
        Health->OnDamageTaken.AddListener(this, [this](Unit* a, float d, DamageTypes t) { OnDamageTaken(a, d, t); });
        Health->OnDeath.AddListener(this, [this] { OnDeath(); });
        Health->OnReviving.AddListener(this, [this] { OnReviving(); });
        Health->OnRevived.AddListener(this, [this] { OnRevived(); });
    } else {
        world().log().Error(gameObject()->name() + " has no HealthSystem: it cannot take damage");
    }
}

void Unit::InitUnit(const SO_Unit* newData, Prefixes newPrefix) {
    // Counted first, so a UnitLife taken in an earlier life already reads as none while the rest
    // of the spawn runs.
    ++spawnCount;
    buffDebuffHandler = GetComponent<BuffDebuffHandler>();
    UnitData = newData;
    transform()->SetLocalScale(defaultScale);
    // A unit pooled in the middle of a revival would otherwise come back with its body hidden.
    if (engine::Transform* visual = ObjToFlip.get()) visual->gameObject()->SetActive(true);
    prefix = newPrefix;
    distanceToTarget = INFINITY;
    isStun = false;
    moveSpeed = UnitData != nullptr ? UnitData->MoveSpeed : 1.0f;

    // Idle has to come before SetTarget(nullptr). A reused unit is still Dead here, and a dead one
    // would get its destination cleared instead of being sent forward.
    SetState(UnitState::Idle);
    SetTarget(nullptr);
    if (avoidance_ != nullptr) avoidance_->SetEnabled(true);

    float speed = UnitData != nullptr ? UnitData->MoveSpeed : 1.0f;
    // Faster units search more often: speed 2 gives 1.5 s, speed 1 or less gives 3 s, and from
    // speed 30 up it stays at 0.1 s. A speed of zero skips the division.
    checkForEnemiesInterval = speed > 0.0f ? std::clamp(3.0f / speed, 0.1f, 3.0f) : 3.0f;

    if (Health != nullptr) Health->InitHealthSystem(this);
    if (AttackStyle != nullptr) AttackStyle->InitAttackSystem(this);

    if (agent_ != nullptr) {
        bool moveAndAttack = AttackStyle != nullptr && AttackStyle->GetCanMoveAndAttack();
        agent_->whenCloseToDestination = moveAndAttack ? engine::CloseToDestinationMode::ContinueToExactDestination
                                                       : engine::CloseToDestinationMode::Stop;
    }

    engine::Random& random = world().random();
    // A random head start spreads the searches of units spawned together over different steps.
    // With an interval of 1.5 s the timer starts between 0.5 and 1.5, so the first search is at
    // most about a second away.
    timer_CheckForEnemies = random.Range(std::max(checkForEnemiesInterval - 1.0f, 0.0f), checkForEnemiesInterval);
    timer_CheckForDistance = random.Range(0.0f, checkForTargetDistanceInterval);

    if (agent_ != nullptr) {
        agent_->canMove = true;
        agent_->maxSpeed = moveSpeed;
    }
    // Raised last, so listeners see a unit whose health, attack and movement are set up.
    OnSpawn.Invoke();
}

void Unit::SetAnimatorBool(const char* name, bool value) {
    if (engine::Animator* a = SpriteAnimator.get()) a->SetBool(name, value);
}

// Entering the state the unit is already in does nothing, which lets FixedUpdate call this in
// every step. It also means that a changed moveSpeed is not picked up by setting the same state
// again.
void Unit::SetState(UnitState newState) {
    if (newState == state) return;
    state = newState;
    switch (newState) {
    case UnitState::Attacking:
        if (agent_ != nullptr && AttackStyle != nullptr) agent_->maxSpeed = AttackStyle->GetAttackingMoveSpeed();
        SetAnimatorBool("isAttacking", true);
        break;
    case UnitState::Stunned:
        if (agent_ != nullptr) agent_->canMove = false;
        [[fallthrough]];
    case UnitState::Idle:
    case UnitState::Reviving:
    case UnitState::Dead:
        SetAnimatorBool("isAttacking", false);
        SetAnimatorBool("isWalking", false);
        break;
    // The searching and walking states undo what the others left on the agent: the halt of a stun
    // and the attacking speed.
    default:
        if (agent_ != nullptr) {
            agent_->canMove = true;
            agent_->maxSpeed = moveSpeed;
        }
        SetAnimatorBool("isAttacking", false);
        SetAnimatorBool("isWalking", true);
        break;
    }
}

// Without a destination setter only the reference changes: no state change, no flip and no event.
void Unit::SetTarget(Unit* unit) {
    target = unit;
    if (setter_ == nullptr) return;
    if (unit != nullptr) {
        setter_->target = unit->transform();
        if (agent_ != nullptr && AttackStyle != nullptr) agent_->endReachedDistance = AttackStyle->GetAttackRange();
        FlipUnit();
        SetState(UnitState::MovingToTarget);
        OnTargetAcquire.Invoke(unit);
        return;
    }
    if (IsUnitAlive()) {
        // The destination is set before FlipUnit, which falls back on it when there is no target
        // unit.
        setter_->target = GetMoveDirection();
        FlipUnit();
        SetState(UnitState::MovingForward);
        if (agent_ != nullptr) agent_->endReachedDistance = 1.0f;
    } else {
        setter_->target = nullptr;
    }
}

float Unit::GetRVORadius() const { return avoidance_ != nullptr ? avoidance_->radius : 0.0f; }

void Unit::ModifyMoveSpeed(float flatMod, float percentMod) {
    moveSpeed = std::max((moveSpeed + flatMod) * (1.0f + percentMod), 0.1f);
    if (agent_ != nullptr) agent_->maxSpeed = moveSpeed;
}

// Chooses where a unit without a target walks: forward until it is level with the other side's
// reference point, then sideways. Enemies advance towards lower y: with the reference at -5, one
// at y 3 goes forward and one at -6 goes sideways. Player units mirror this against the boss spawn
// point. The choice is made anew whenever a search ends without a target.
engine::Transform* Unit::GetMoveDirection() const {
    const float x = transform()->position().x;
    const float y = transform()->position().y;
    auto sideways = [&]() { return x <= 0.0f ? RightTarget.get() : LeftTarget.get(); };
    const int layer = gameObject()->layer();
    if (layer == kEnemyLayer) {
        const engine::Transform* spawn = battle::OverlordSpawnPoint();
        if (spawn == nullptr) return ForwardTarget.get();
        const Unit* overlord = battle::Overlord();
        float reference = overlord != nullptr ? overlord->transform()->position().y : spawn->position().y;
        return reference >= y ? sideways() : ForwardTarget.get();
    }
    if (layer == kPlayerLayer) {
        const engine::Transform* bossSpawn = battle::BossSpawnPoint();
        if (bossSpawn == nullptr) return ForwardTarget.get();
        return y >= bossSpawn->position().y ? sideways() : ForwardTarget.get();
    }
    return ForwardTarget.get();
}

void Unit::FlipUnit() {
    engine::Transform* flip = ObjToFlip.get();
    if (flip == nullptr) return;
    const engine::Transform* reference = nullptr;
    if (Unit* t = target.get()) reference = t->transform();
    else if (setter_ != nullptr) reference = setter_->target.get();
    if (reference == nullptr) return;
    Vector3 s = flip->localScale();
    // Writes 1 or -1 outright, so any other x scale on ObjToFlip is lost. Equal x counts as facing
    // 1.
    s.x = transform()->position().x <= reference->position().x ? 1.0f : -1.0f;
    flip->SetLocalScale(s);
}

void Unit::CalculateDistanceToTarget() {
    Unit* t = target.get();
    if (t == nullptr) {
        distanceToTarget = INFINITY;
        return;
    }
    distanceToTarget = Vector2::Distance(position2D(), t->position2D());
}

void Unit::FixedUpdate() {
    if (!EnableAI || state == UnitState::Reviving || state == UnitState::Dead) return;
    if (isStun) {
        SetState(UnitState::Stunned);
        return;
    }
    TargetBehavior* behavior = Behavior.get();
    if (behavior == nullptr || AttackStyle == nullptr) return;
    const float dt = world().time().fixedDeltaTime;

    Unit* current = target.get();
    canCheckForEnemies = true;
    // A live target is kept until it is 2 units plus its own radius beyond detection range, which
    // stops a unit at the edge from dropping and regaining it. With a detection range of 3 and a
    // radius of 0.5 it is held up to 5.5. Boss and overlord never block the search, so a unit
    // fighting one can still switch to another target. The distance used is the last one
    // calculated.
    if (current != nullptr && current->IsUnitAlive() &&
        distanceToTarget <= AttackStyle->GetDetectRange() + current->GetRVORadius() + 2.0f &&
        current != battle::Boss() && current != battle::Overlord()) {
        canCheckForEnemies = false;
    }

    if (canCheckForEnemies) {
        SetState(UnitState::LookingForTarget);
        timer_CheckForEnemies += dt;
        if (timer_CheckForEnemies >= checkForEnemiesInterval) {
            SetTarget(behavior->GetTarget(AttackStyle->GetDetectRange(), TargetLayers));
            timer_CheckForEnemies = 0.0f;
        }
    }

    current = target.get();
    if (current == nullptr) {
        distanceToTarget = INFINITY;
        return;
    }
    CalculateDistanceToTarget();

    if (current->IsUnitAlive()) {
        timer_CheckForDistance += dt;
        if (timer_CheckForDistance >= checkForTargetDistanceInterval) {
            CalculateDistanceToTarget();
            // Facing is refreshed only at this interval, while the distance is measured in each
            // step because the reach test below depends on it.
            FlipUnit();
            timer_CheckForDistance = 0.0f;
        }
        // Reach is measured between the edges of the two bodies: range 1 with two radii of 0.5
        // allows 2.0 between centres.
        if (distanceToTarget <= AttackStyle->GetAttackRange() + GetRVORadius() + current->GetRVORadius()) {
            SetState(UnitState::Attacking);
            AttackStyle->Attack(current);
        }
    } else {
        if (state == UnitState::Attacking) SetState(UnitState::Idle);
        // A full timer makes the next step search at once instead of waiting out the interval.
        timer_CheckForEnemies = checkForEnemiesInterval;
    }
}

// Turns the unit on its attacker unless it is busy attacking or out of action. Hits from buffs and
// from its own side are ignored. A strictly nearer current target is kept, so at equal distance
// the attacker wins.
void Unit::OnDamageTaken(Unit* attacker, float, DamageTypes damageType) {
    if (state == UnitState::Attacking || state == UnitState::Reviving || state == UnitState::Dead) return;
    if (attacker == nullptr || attacker == target.get() || damageType == DamageTypes::BuffDebuff) return;
    if (attacker->gameObject()->layer() == gameObject()->layer()) return;
    if (Unit* current = target.get()) {
        float toAttacker = Vector2::Distance(position2D(), attacker->position2D());
        float toTarget = Vector2::Distance(position2D(), current->position2D());
        if (toTarget < toAttacker) return;
    }
    SetTarget(attacker);
}

void Unit::OnDeath() {
    if (state == UnitState::Dead) return;
    // Dead is set before the object goes off, because OnDisable clears the target and must not
    // send the unit walking again.
    SetState(UnitState::Dead);
    gameObject()->SetActive(false);
}

void Unit::OnReviving() {
    if (state == UnitState::Reviving) return;
    // Set first, so that clearing the target also clears the destination and the unit has nowhere
    // to walk while it is down.
    SetState(UnitState::Reviving);
    SetTarget(nullptr);
    if (avoidance_ != nullptr) avoidance_->SetEnabled(false);
}

void Unit::OnRevived() {
    // Idle makes the unit count as alive again, so the SetTarget(nullptr) below gives it a walking
    // direction.
    SetState(UnitState::Idle);
    SetTarget(nullptr);
    if (avoidance_ != nullptr) avoidance_->SetEnabled(true);
}

void Unit::OnDisable() {
    // Destroyed with the battle's objects: gone for good, never pooled or counted.
    if (IsDestroyed() || gameObject()->IsDestroyed()) return;
    // For a unit switched off while still alive this re-enables movement, so canMove is turned off
    // after it. The return to the pool comes last, once the unit has let go of its target.
    SetTarget(nullptr);
    if (agent_ != nullptr) agent_->canMove = false;
    battle::ReturnUnitToPool(this);
}

void Unit::OnDestroy() {
    // The listeners added in Awake capture this unit and must not outlive it. Health may already
    // be destroyed when both go down together.
    if (Health != nullptr && !Health->IsDestroyed()) {
        Health->OnDamageTaken.RemoveListeners(this);
        Health->OnDeath.RemoveListeners(this);
        Health->OnReviving.RemoveListeners(this);
        Health->OnRevived.RemoveListeners(this);
    }
}

}  // namespace game
