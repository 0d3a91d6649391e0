/*
 * Moves a shot by a straight step along its aim plus a sideways sine push, from a phase drawn anew
 * at each initialisation.
 */
#include "game/projectile/Projectile_Sine.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

void Projectile_Sine::Describe(engine::TypeBuilder<Projectile_Sine>& t) {
    t.Base<Projectile>().Field("Frequency", &Projectile_Sine::Frequency).Field("Magnitude", &Projectile_Sine::Magnitude);
}

void Projectile_Sine::InitializeProjectile(Unit* owner, Unit* target, float damage, engine::Vector2 spawnPosition,
                                           engine::LayerMask targetLayers) {
    Projectile::InitializeProjectile(owner, target, damage, spawnPosition, targetLayers);
    sineAngle = world().random().Range(0.0f, 90.0f);
}

void Projectile_Sine::MoveToDirection(engine::Vector3 dir) {
    const float dt = world().time().fixedDeltaTime;
    // The direction turned a quarter counter-clockwise: an aim of (1, 0) gives a push along (0,
    // 1). The push below is not scaled by dt, so changing the fixed step changes how wide the shot
    // weaves.
    const engine::Vector3 side{-dir.y, dir.x, 0.0f};
    transform()->SetPosition(transform()->position() + dir * (Speed * dt) +
                             side * (Magnitude * std::sin(sineAngle * Frequency)));
    sineAngle += dt;
    DestroyIfOffField();
}

}  // namespace game
