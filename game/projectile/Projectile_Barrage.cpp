/*
 * Makes the shot's rotation steer it: the launch points the nose away from the target, and each
 * move follows the nose, so the path bends only as fast as the rotation changes.
 */
#include "game/projectile/Projectile_Barrage.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/units/Unit.h"

namespace game {

void Projectile_Barrage::Describe(engine::TypeBuilder<Projectile_Barrage>& t) { t.Base<Projectile>(); }

void Projectile_Barrage::InitializeProjectile(Unit* owner, Unit* target, float damage, engine::Vector2 spawnPosition,
                                              engine::LayerMask targetLayers) {
    Projectile::InitializeProjectile(owner, target, damage, spawnPosition, targetLayers);
    // Done after the base launch so that this rotation is the last one written. A shot at (0, 0)
    // with its target at (3, 0) gets away = (-3, 0), an angle of 180 degrees.
    engine::Vector2 away = position2D() - engine::Vector2{_targetPosition.x, _targetPosition.y};
    if (away.x != 0.0f || away.y != 0.0f) {
        transform()->SetRotation(engine::Quaternion::AngleZ(std::atan2(away.y, away.x) * engine::Mathf::Rad2Deg));
    }
}

// The direction passed in is ignored; it affects the path only through turning done elsewhere.
void Projectile_Barrage::MoveToDirection(engine::Vector3) {
    const float dt = world().time().fixedDeltaTime;
    transform()->SetPosition(transform()->position() + transform()->right() * (Speed * dt));
    DestroyIfOffField();
}

}  // namespace game
