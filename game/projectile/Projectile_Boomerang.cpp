/*
 * Replaces the base flight step with a two-state one: Launch keeps the launch direction until the
 * travel distance is reached, Return aims again at the owner in each step. Both states measure
 * their distance from startingPoint, which is the launch point on the way out and the owner's
 * position on the way back.
 */
#include "game/projectile/Projectile_Boomerang.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "game/attack/AttackSystem.h"
#include "game/units/Unit.h"

namespace game {

namespace {
constexpr float kCatchDistance = 0.5f;
}

void Projectile_Boomerang::Describe(engine::TypeBuilder<Projectile_Boomerang>& t) { t.Base<Projectile>(); }

void Projectile_Boomerang::InitializeProjectile(Unit* owner, Unit* target, float damage, engine::Vector2 spawnPosition,
                                                engine::LayerMask targetLayers) {
    state = BoomerangState::Launch;
    RotateToFaceTarget = false;
    // The passed spawn position counts only when there is no owner.
    startingPoint = spawnPosition;
    if (owner != nullptr) {
        engine::Transform* origin = owner->AttackStyle != nullptr ? owner->AttackStyle->AttackOrigin.get() : nullptr;
        engine::Vector3 p = origin != nullptr ? origin->position() : owner->transform()->position();
        startingPoint = {p.x, p.y};
    }
    Projectile::InitializeProjectile(owner, target, damage, startingPoint, targetLayers);
}

void Projectile_Boomerang::FixedUpdate() {
    if (!flying()) return;
    if (state == BoomerangState::Return) {
        // Once the owner is gone or down, startingPoint keeps its last value and the shot flies
        // there instead.
        if (Unit* owner = _owner.get(); owner != nullptr && owner->IsUnitAlive()) startingPoint = owner->position2D();
        engine::Vector2 home = (startingPoint - position2D()).normalized();
        _targetDirection = {home.x, home.y, 0.0f};
    }
    const float distance = engine::Vector2::Distance(position2D(), startingPoint);
    // Checked only in Return, because a fresh shot is at distance 0 from its start and would end
    // at once.
    if (state == BoomerangState::Return && distance <= kCatchDistance) {
        DestroyProjectile();
        return;
    }
    // Without a travel distance (0 or less: unlimited, as for any shot) it never turns back.
    if (state == BoomerangState::Launch && MaxTravelDistance > 0.0f && distance >= MaxTravelDistance) {
        // Takes effect in the next step; this one still moves outward.
        state = BoomerangState::Return;
    }
    MoveToDirection(_targetDirection);
}

}  // namespace game
