#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "game/units/UnitLife.h"

namespace game {

class AttackSystem;
class Projectile;
class VFX;

// After each attack its unit launches, FollowupDelay seconds later and with TriggerChance in 100,
// an extra ProjectileTemplate flies at the same target from a point SpawnRadius away from it, in
// a direction between SpawnAngleMin and SpawnAngleMax degrees. Each attack has its own follow-up,
// so those of quick attacks overlap; a target that has fallen (or been pooled and spawned anew)
// meanwhile gets none.
class FollowupAttack : public engine::Behaviour {
public:
    const Projectile* ProjectileTemplate = nullptr;
    float Damage = 1.0f;  // not scaled by the unit's attack
    float FollowupDelay = 0.1f;
    float SpawnRadius = 1.5f;
    float SpawnAngleMin = 0.0f;
    float SpawnAngleMax = 360.0f;
    int TriggerChance = 100;
    const VFX* LaunchVFX = nullptr;

    Unit* owningUnit = nullptr;
    AttackSystem* attackSystem = nullptr;

    void Awake() override;

    static void Describe(engine::TypeBuilder<FollowupAttack>& t);

private:
    engine::Routine Followup(UnitLife target);
};

}  // namespace game
