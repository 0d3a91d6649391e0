#pragma once

#include <cstdint>

#include "game/projectile/Projectile.h"

namespace game {

// A shot that, after a hit that leaves it hits to spare, leaps on to another unit within
// BounceSearchRadius (any of them, each as likely), and ends when nobody else is near. A launch
// may win BonusHitCount extra hits (a roll of 1..100 at most BonusHitCountChance). A shot with
// unlimited hits never bounces.
class Projectile_Bounce : public Projectile {
public:
    // Bounce Settings
    float BounceSearchRadius = 2.5f;
    int32_t BonusHitCountChance = 0;  // 0..100
    int32_t BonusHitCount = 0;        // added to the hits of a lucky launch

    void InitializeProjectile(Unit* owner, Unit* target, float damage, engine::Vector2 spawnPosition,
                              engine::LayerMask targetLayers) override;
    void DealDamage(Unit* target) override;

    static void Describe(engine::TypeBuilder<Projectile_Bounce>& t);
};

}  // namespace game
