#pragma once

#include <cstdint>

#include "engine/core/Vector2.h"
#include "game/projectile/Projectile.h"

namespace game {

// A shot that flies out from its owner's attack origin in a straight line, turns back after
// MaxTravelDistance and homes on its owner (where it stands now, while it lives), ending within
// 0.5 of it. It hurts only by touching units, on the way out and back.
class Projectile_Boomerang : public Projectile {
public:
    enum class BoomerangState : int32_t { Launch = 0, Return = 1 };

    engine::Vector2 startingPoint;
    BoomerangState state = BoomerangState::Launch;

    void InitializeProjectile(Unit* owner, Unit* target, float damage, engine::Vector2 spawnPosition,
                              engine::LayerMask targetLayers) override;
    void FixedUpdate() override;

    static void Describe(engine::TypeBuilder<Projectile_Boomerang>& t);
};

WIGHTMOOR_ENUM(Projectile_Boomerang::BoomerangState, Launch, Return)

}  // namespace game
