#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/attack/AttackSystem.h"

namespace engine {
class Collider2D;
}

namespace game {

class Projectile;

// Ranged attacks: a projectile at the target and, for units with extra targets, one more at
// each of that many other units around the caster or the target, one after the other.
class AttackSystem_Projectile : public AttackSystem {
public:
    const Projectile* projectileType = nullptr;
    int extraTargets = 0;
    ExtraTargetSearchType searchType = ExtraTargetSearchType::Caster;
    float extraTargetSearchRadius = 1.0f;
    float extraLaunchDelay = 0.0f;
    int extraTargetCounter = 0;
    std::vector<engine::Ref<engine::Collider2D>> extraTargetsHit;

    void InitAttackSystem(Unit* owningUnit) override;
    void AttackLaunch(Unit* target) override;

    static void Describe(engine::TypeBuilder<AttackSystem_Projectile>& t);

private:
    void Fire(Unit* target);
    engine::Routine ExtraLaunch(std::vector<engine::Ref<engine::Collider2D>> found);
};

}  // namespace game
