#pragma once

#include "game/projectile/Projectile.h"

namespace game {

// A volley missile: launched facing away from its target, it flies along its own nose, so a
// template that turns to face the target (with a turning rate) leaves backwards and curves onto
// it.
class Projectile_Barrage : public Projectile {
public:
    void InitializeProjectile(Unit* owner, Unit* target, float damage, engine::Vector2 spawnPosition,
                              engine::LayerMask targetLayers) override;
    void MoveToDirection(engine::Vector3 dir) override;

    static void Describe(engine::TypeBuilder<Projectile_Barrage>& t);
};

}  // namespace game
