#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/units/UnitTypes.h"

namespace engine {
class AudioClip;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class BuffDebuff;
class Unit;
class VFX;

// A pooled shot that flies from a launch point toward a target unit and deals its damage on
// arrival (Target) or on touching a unit (Collider). The damage goes through the owner's attack
// system, so crits, statistics and life steal happen at impact. Returns itself to the factory's
// pool when switched off.
class Projectile : public engine::Behaviour {
public:
    enum class ProjectileHitType : int32_t { Target = 0, Collider = 1 };

    // General
    std::string Key;
    float Speed = 5.0f;
    int32_t HitCount = 1;               // below 1: unlimited
    float MaxTravelDistance = -1.0f;    // 0 or less: unlimited
    bool SeekTarget = true;
    DamageTypes DamageTypeOverride = DamageTypes::Normal;
    ProjectileHitType HitType = ProjectileHitType::Target;
    float HitRange = 0.5f;
    float CollisionEnableDelay = -1.0f;
    float TargetDirectionAngleOffset = 0.0f;  // degrees
    // Sprite
    engine::Ref<engine::SpriteRenderer> ProjectileSprite;
    bool FlipSpriteX = false;
    // Rotation
    bool InitialRotation = false;
    bool RotateToFaceTarget = false;
    float RotationSpeed = 0.0f;
    float RotationSpeedIncrement = 0.0f;
    float RotationSpeedIncrementInterval = 0.2f;
    // Debuff: buff/debuff templates applied to every unit hit.
    std::vector<const BuffDebuff*> DebuffsOnHit;
    // VFX
    bool VFX_MatchRotation = false;
    const VFX* VFX_AttackLaunch = nullptr;
    const VFX* VFX_AttackImpact = nullptr;
    // SFX
    const engine::AudioClip* SFX_AttackLaunch = nullptr;
    bool SFX_AttackLaunch_OverwriteOldSound = true;
    const engine::AudioClip* SFX_AttackImpact = nullptr;
    bool SFX_AttackImpact_OverwriteOldSound = false;

    engine::Event<Unit*> OnReachMaxDistance;

    // Run-time state.
    engine::Vector3 _targetPosition;
    engine::Ref<Unit> _target;
    engine::Ref<Unit> _owner;
    bool _isInitialized = false;
    bool _isAlive = false;
    float _distanceToTarget = INFINITY;
    engine::Vector3 _targetDirection;
    float _damage = 1.0f;
    engine::LayerMask _targetLayers;
    float _attackArea = 0.0f;
    float _rotationSpeed = 0.0f;
    bool canCollide = false;
    int32_t _hitCounter = 0;
    engine::Vector2 startPosition;
    bool isTargetAlive = true;
    float finalMaxTravelDistance = 0.0f;

    virtual void InitializeProjectile(Unit* owner, Unit* target, float damage, engine::Vector2 spawnPosition,
                                      engine::LayerMask targetLayers);
    virtual void CalculateDirectionToTarget();
    virtual void MoveToDirection(engine::Vector3 dir);
    virtual void CheckDistanceToTarget();
    virtual void DealDamage(Unit* target);
    Unit* GetOwner() const { return _owner.get(); }
    engine::Vector2 position2D() const;
    void DestroyProjectile();

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Describe(engine::TypeBuilder<Projectile>& t);

protected:
    // Turns toward a direction, at once or at the current turning rate (see RotationSpeed).
    void RotateToward(engine::Vector3 dir, float dt);
    // Faces a direction at once (a zero direction leaves the rotation as it is).
    void FaceDirection(engine::Vector3 dir);
    void PlayImpactEffects();
    void PlayImpactEffects(engine::Vector2 at);
    // One hit on a living target for `owner`: the debuffs on hit, then the damage (through the
    // owner's attack system while it lives, else straight to the target without a crit).
    void ApplyHit(Unit* target, Unit* owner);
    // Counts one hit; true when the projectile was destroyed by it.
    bool CountHit();
    // False once the projectile was destroyed during the current step.
    bool flying() const { return _isInitialized && _isAlive; }
    // The step of flight shared by every kind: aim, turn, move, reach the target, run out of
    // range, forget a fallen target. Stops as soon as the projectile is destroyed.
    void StepFlight();
    // Destroys a projectile that left the field (without effects); true when it did.
    bool DestroyIfOffField();
    // Counts launches, so a hit handed out to many can tell that the shot was pooled and
    // launched again in the meantime (by a death the hits set off).
    uint32_t launchCount() const { return launchCount_; }

private:
    engine::Routine EnableCollisionAfter(float seconds);
    engine::Routine IncreaseRotationSpeed();
    engine::Vector3 baseScale_{1, 1, 1};  // the template's scale, before any area bonus
    uint32_t launchCount_ = 0;
};

WIGHTMOOR_ENUM(Projectile::ProjectileHitType, Target, Collider)

}  // namespace game
