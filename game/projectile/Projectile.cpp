/*
 * Flies a pooled shot from launch to impact. InitializeProjectile resets the state and aims; each
 * fixed step then re-aims if seeking, turns, moves, and checks the target and the distance
 * travelled. Hits come from that distance check or from a trigger contact, and both go through
 * DealDamage, which plays the effects, applies the hit and counts it. The flight ends by
 * deactivating the object: OnDisable clears the references and returns it to the pool, so a step
 * must check again that it is flying after anything that may end it.
 */
#include "game/projectile/Projectile.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/attack/AttackSystem.h"
#include "game/buff_debuff/BuffDebuff.h"
#include "game/buff_debuff/BuffDebuffHandler.h"
#include "game/factory/VFX.h"
#include "game/units/BattleServices.h"
#include "game/units/DamageSourceScope.h"
#include "game/units/HealthSystem.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {
// Projectiles that leave this box would fly forever.
constexpr float kFieldHalfWidth = 15.0f;
// Half sizes around the origin: the field runs from -15 to 15 across and from -30 to 30 up and
// down.
constexpr float kFieldHalfHeight = 30.0f;
}  // namespace

// The lower limits of -1 are switches: HitCount below 1 means hits do not use the shot up,
// MaxTravelDistance at 0 or below means no distance limit, and CollisionEnableDelay at 0 or below
// lets it collide from the start.
void Projectile::Describe(engine::TypeBuilder<Projectile>& t) {
    t.Field("Key", &Projectile::Key)
        .Field("Speed", &Projectile::Speed).Range(engine::ranges::kSpeed)
        .Field("HitCount", &Projectile::HitCount).Range(-1, engine::ranges::kCount.max)
        .Field("MaxTravelDistance", &Projectile::MaxTravelDistance).Range(-1, 1000)
        .Field("SeekTarget", &Projectile::SeekTarget)
        .Field("DamageTypeOverride", &Projectile::DamageTypeOverride)
        .Field("HitType", &Projectile::HitType)
        .Field("HitRange", &Projectile::HitRange).Range(engine::ranges::kDistance)
        .Field("CollisionEnableDelay", &Projectile::CollisionEnableDelay).Range(-1, engine::ranges::kSeconds.max)
        .Field("TargetDirectionAngleOffset", &Projectile::TargetDirectionAngleOffset)
        .Field("ProjectileSprite", &Projectile::ProjectileSprite)
        .Field("FlipSpriteX", &Projectile::FlipSpriteX)
        .Field("InitialRotation", &Projectile::InitialRotation)
        .Field("RotateToFaceTarget", &Projectile::RotateToFaceTarget)
        .Field("RotationSpeed", &Projectile::RotationSpeed).Range(0, 1000)
        .Field("RotationSpeedIncrement", &Projectile::RotationSpeedIncrement).Range(0, 1000)
        .Field("RotationSpeedIncrementInterval", &Projectile::RotationSpeedIncrementInterval).Range(engine::ranges::kSeconds)
        .Field("DebuffsOnHit", &Projectile::DebuffsOnHit)
        .Field("VFX_MatchRotation", &Projectile::VFX_MatchRotation)
        .Field("VFX_AttackLaunch", &Projectile::VFX_AttackLaunch)
        .Field("VFX_AttackImpact", &Projectile::VFX_AttackImpact)
        .Field("SFX_AttackLaunch", &Projectile::SFX_AttackLaunch)
        .Field("SFX_AttackLaunch_OverwriteOldSound", &Projectile::SFX_AttackLaunch_OverwriteOldSound)
        .Field("SFX_AttackImpact", &Projectile::SFX_AttackImpact)
        .Field("SFX_AttackImpact_OverwriteOldSound", &Projectile::SFX_AttackImpact_OverwriteOldSound);
}

void Projectile::InitializeProjectile(Unit* owner, Unit* target, float damage, Vector2 spawnPosition,
                                      engine::LayerMask targetLayers) {
    // A pooled shot arrives inactive. It has to be active before the routines below start, because
    // IncreaseRotationSpeed ends at once on an inactive object.
    gameObject()->SetActive(true);
    ++launchCount_;
    if (target != nullptr) _targetPosition = target->transform()->position();
    _target = target;
    _owner = owner;
    _damage = damage;
    _targetLayers = targetLayers;
    _attackArea = owner != nullptr && owner->AttackStyle != nullptr ? owner->AttackStyle->attackArea : 0.0f;

    if (MaxTravelDistance > 0.0f) {
        // A ranged minion of the player gets at least its attack range: a limit of 5 with a range
        // of 8 becomes 8, while a limit of 10 stays 10. Other owners use the limit as set.
        bool playerRanged = owner != nullptr && owner->gameObject()->layer() == kPlayerLayer &&
                            owner->UnitData != nullptr && HasAnyTag(owner->UnitData->tag, MinionTags::Range);
        finalMaxTravelDistance = playerRanged && owner->AttackStyle != nullptr
                                     ? std::max(owner->AttackStyle->attackRange, MaxTravelDistance)
                                     : MaxTravelDistance;
    }

    isTargetAlive = target != nullptr && target->IsUnitAlive();
    // Position and target state must be set before CalculateDirectionToTarget, which measures from
    // the transform and returns early for a dead target.
    transform()->SetPosition({spawnPosition.x, spawnPosition.y, 0.0f});
    startPosition = spawnPosition;
    _distanceToTarget = INFINITY;

    CalculateDirectionToTarget();
    // Launched facing the aim: the turning rate is for turns in flight (RotateToFaceTarget); at
    // a launch there is no step yet for it to turn over, so it would not turn at all.
    if (InitialRotation) FaceDirection(_targetDirection);

    // The running rate starts again from the configured one, so increments from an earlier flight
    // do not carry over.
    _rotationSpeed = RotationSpeed;
    _hitCounter = HitCount;
    _isInitialized = _isAlive = true;

    if (CollisionEnableDelay > 0.0f) {
        canCollide = false;
        StartRoutine(EnableCollisionAfter(CollisionEnableDelay));
    } else {
        canCollide = true;
    }
    if (RotationSpeedIncrement > 0.0f) StartRoutine(IncreaseRotationSpeed());

    Vector3 p = transform()->position();
    if (VFX_MatchRotation) battle::SpawnVFX(VFX_AttackLaunch, {p.x, p.y}, transform()->rotation(), 1.0f);
    else battle::SpawnVFX(VFX_AttackLaunch, {p.x, p.y}, 1.0f);
    battle::PlaySFX(SFX_AttackLaunch, 0.75f, 256, 2, SFX_AttackLaunch_OverwriteOldSound);

    // From the template's own scale every time: a pooled shot must not grow launch after launch.
    Vector3 scale = baseScale_;
    // Only collider shots on the player's projectile layer, fired by an area minion, are enlarged:
    // a base scale of 1 with a bonus of 1.5 gives 1.5. The floor of 0.1 keeps a tiny factor from
    // shrinking the shot to nothing.
    if (owner != nullptr && owner->UnitData != nullptr && HasAnyTag(owner->UnitData->tag, MinionTags::Area) &&
        gameObject()->layer() == kPlayerProjectileLayer && HitType == ProjectileHitType::Collider) {
        float s = battle::PlayerMinionBonuses().area;
        scale = {std::max(scale.x * s, 0.1f), std::max(scale.y * s, 0.1f), std::max(scale.z * s, 0.1f)};
    }
    transform()->SetLocalScale(scale);

    if (engine::SpriteRenderer* sprite = ProjectileSprite.get(); sprite != nullptr && FlipSpriteX && target != nullptr) {
        sprite->flipX = target->transform()->position().x < transform()->position().x;
    }
}

// Read once, before a launch has scaled the object; InitializeProjectile depends on this being the
// untouched size.
void Projectile::Awake() { baseScale_ = transform()->localScale(); }

engine::Routine Projectile::EnableCollisionAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    canCollide = true;
}

// Adds to the running rate until the object is inactive. A rate of 2 with an increment of 0.5 and
// an interval of one second reaches 3 after two seconds.
engine::Routine Projectile::IncreaseRotationSpeed() {
    while (gameObject()->activeInHierarchy()) {
        co_await engine::WaitForSeconds(RotationSpeedIncrementInterval);
        _rotationSpeed += RotationSpeedIncrement;
    }
}

// With the target gone or dead, the last direction and position are kept, so the shot flies on
// along its course. The dead state is latched in isTargetAlive until the next launch.
void Projectile::CalculateDirectionToTarget() {
    Unit* target = _target.get();
    if (target == nullptr) return;
    if (!target->IsUnitAlive()) isTargetAlive = false;
    if (!isTargetAlive) return;
    _targetPosition = target->transform()->position();
    Vector3 here = transform()->position();
    Vector2 d{_targetPosition.x - here.x, _targetPosition.y - here.y};
    Vector2 dir = d.normalized();
    if (TargetDirectionAngleOffset > 0.0f) {
        // The spread is symmetric: an offset of 10 draws an angle between -10 and 10 degrees and
        // turns the direction by it. A seeking shot comes here each step and draws anew, so its
        // path wavers.
        float angle = world().random().Range(-TargetDirectionAngleOffset, TargetDirectionAngleOffset) * engine::Mathf::Deg2Rad;
        float c = std::cos(angle), s = std::sin(angle);
        dir = {dir.x * c - dir.y * s, dir.x * s + dir.y * c};
    }
    _targetDirection = {dir.x, dir.y, 0.0f};
}

namespace {
// The rotation that points the forward (right-hand) axis along a planar direction.
engine::Quaternion Facing(Vector3 dir) {
    return engine::Quaternion::AngleZ(std::atan2(dir.y, dir.x) * engine::Mathf::Rad2Deg);
}
}  // namespace

void Projectile::FaceDirection(Vector3 dir) {
    // With no direction atan2 would give 0 and turn the shot to the right, so the present rotation
    // is kept.
    if (dir.x == 0.0f && dir.y == 0.0f) return;
    transform()->SetRotation(Facing(dir));
}

void Projectile::RotateToward(Vector3 dir, float dt) {
    // A configured rate of 0 means turning at once. The test reads RotationSpeed, not the running
    // rate, so increments do not change this choice.
    if (RotationSpeed == 0.0f) return FaceDirection(dir);
    if (dir.x == 0.0f && dir.y == 0.0f) return;
    // The turn is a share of the remaining angle, not a fixed number of degrees: a rate of 5 with
    // a step of 0.02 seconds covers a tenth of it, so the turn slows as it nears the aim.
    transform()->SetRotation(engine::Quaternion::Slerp(transform()->rotation(), Facing(dir), _rotationSpeed * dt));
}

// Covers Speed times the fixed step, so a speed of 10 at 0.02 seconds moves 0.2 units for a unit
// direction. This may end the flight, so callers must check afterwards.
void Projectile::MoveToDirection(Vector3 dir) {
    float dt = world().time().fixedDeltaTime;
    transform()->SetPosition(transform()->position() + dir * (Speed * dt));
    DestroyIfOffField();
}

bool Projectile::DestroyIfOffField() {
    Vector3 p = transform()->position();
    if (p.x < -kFieldHalfWidth || p.x > kFieldHalfWidth || p.y < -kFieldHalfHeight || p.y > kFieldHalfHeight) {
        DestroyProjectile();
        return true;
    }
    return false;
}

void Projectile::CheckDistanceToTarget() {
    if (HitType != ProjectileHitType::Target) return;
    Vector3 p = transform()->position();
    // Measured to the last known position, not to the unit itself, so a shot whose target has died
    // still arrives there, plays its impact and counts a hit. ApplyHit then ignores the dead or
    // null target.
    _distanceToTarget = Vector2::Distance({p.x, p.y}, {_targetPosition.x, _targetPosition.y});
    if (_distanceToTarget <= HitRange) DealDamage(_target.get());
}

Vector2 Projectile::position2D() const {
    Vector3 p = transform()->position();
    return {p.x, p.y};
}

void Projectile::PlayImpactEffects() { PlayImpactEffects(position2D()); }

void Projectile::PlayImpactEffects(Vector2 at) {
    if (VFX_MatchRotation) battle::SpawnVFX(VFX_AttackImpact, at, transform()->rotation(), 1.0f);
    else battle::SpawnVFX(VFX_AttackImpact, at, 1.0f);
    battle::PlaySFX(SFX_AttackImpact, 0.85f, 200, 3, SFX_AttackImpact_OverwriteOldSound);
}

void Projectile::ApplyHit(Unit* target, Unit* owner) {
    if (target == nullptr || !target->IsUnitAlive()) return;
    if (BuffDebuffHandler* handler = target->buffDebuffHandler) {
        // Debuffs go on before the damage, while the target is known to be alive; the damage below
        // may kill it.
        for (const BuffDebuff* debuff : DebuffsOnHit) handler->AddBuffDebuff(debuff, owner);
    }
    // A named local, so that both ways of dealing damage below run inside its scope.
    DamageSourceScope source(owner, DamageSourceKind::Projectile, *this);
    // A living owner deals the damage through its attack style. Without one, the damage goes
    // straight to the target's health, so a shot still counts after its owner has died.
    if (owner != nullptr && owner->Health != nullptr && owner->Health->GetIsAlive() && owner->AttackStyle != nullptr) {
        owner->AttackStyle->DealDamage(target, _damage, DamageTypeOverride);
    } else if (target->Health != nullptr) {
        target->Health->Damage(owner, _damage, DamageTypeOverride);
    }
}

void Projectile::DealDamage(Unit* target) {
    // The effects need the shot's position and rotation and the hit needs its owner, so both come
    // before CountHit, which may deactivate the shot and clear the owner.
    PlayImpactEffects();
    ApplyHit(target, _owner.get());
    CountHit();
}

// True when this hit ended the flight. With HitCount 3 the counter goes 2, 1, 0 and the third hit
// ends it. If the owner is dead, the first hit ends it whatever remains.
bool Projectile::CountHit() {
    if (HitCount < 1) return false;
    Unit* owner = _owner.get();
    if (owner != nullptr && !owner->IsUnitAlive()) {
        _hitCounter = 0;
        DestroyProjectile();
        return true;
    }
    _hitCounter -= 1;
    if (_hitCounter <= 0) {
        DestroyProjectile();
        return true;
    }
    return false;
}

void Projectile::FixedUpdate() { StepFlight(); }

void Projectile::StepFlight() {
    if (!flying()) return;
    float dt = world().time().fixedDeltaTime;
    if (SeekTarget) CalculateDirectionToTarget();
    if (RotateToFaceTarget) RotateToward(_targetDirection, dt);
    MoveToDirection(_targetDirection);
    // Leaving the field or hitting the target deactivates the shot and clears its references, so
    // the rest of the step must not run on it.
    if (!flying()) return;
    CheckDistanceToTarget();
    if (!flying()) return;
    if (MaxTravelDistance > 0.0f) {
        Vector3 p = transform()->position();
        if (Vector2::Distance({p.x, p.y}, startPosition) >= finalMaxTravelDistance) {
            PlayImpactEffects();
            // Raised before DestroyProjectile, because OnDisable sets the owner to null and
            // listeners would then receive nothing.
            OnReachMaxDistance.Invoke(_owner.get());
            DestroyProjectile();
            return;
        }
    }
    if (Unit* t = _target.get(); t != nullptr && !t->IsUnitAlive()) _target = nullptr;
}

void Projectile::OnTriggerEnter2D(engine::Collider2D* other) {
    // A shot already ended, or still within its collision delay, ignores the contact. Objects
    // without a Unit are passed through.
    if (!flying() || !canCollide || other == nullptr) return;
    if (Unit* u = other->gameObject()->GetComponent<Unit>()) DealDamage(u);
}

// Deactivates instead of destroying, which leads to OnDisable and so back to the pool.
void Projectile::DestroyProjectile() { gameObject()->SetActive(false); }

void Projectile::OnDisable() {
    _isInitialized = false;
    _isAlive = false;
    _owner = nullptr;
    _target = nullptr;
    // An object that is really being destroyed must not go back to the pool, where a later launch
    // would pick up a dead shot.
    if (IsDestroyed() || gameObject()->IsDestroyed()) return;
    battle::ReturnProjectileToPool(this);
}

}  // namespace game
