#pragma once

#include "game/projectile/Projectile.h"

namespace game {

// A wavy shot: besides flying along its aim, every step it is pushed sideways by Magnitude x
// sin(sineAngle x Frequency), the angle growing with the seconds of its flight from a random
// start, so shots fired together weave apart.
class Projectile_Sine : public Projectile {
public:
    // Sine Wave Settings
    float Frequency = 20.0f;
    float Magnitude = 0.5f;  // sideways push per step at the crest
    float sineAngle = 0.0f;

    void InitializeProjectile(Unit* owner, Unit* target, float damage, engine::Vector2 spawnPosition,
                              engine::LayerMask targetLayers) override;
    void MoveToDirection(engine::Vector3 dir) override;

    static void Describe(engine::TypeBuilder<Projectile_Sine>& t);
};

}  // namespace game
