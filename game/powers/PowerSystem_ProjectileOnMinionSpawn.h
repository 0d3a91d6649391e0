#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/powers/PowerSystem.h"
#include "game/units/UnitTypes.h"

namespace game {

class Projectile;
class Unit;
class VFX;

// The shared shape of the powers that answer a minion's spawn with a shot: they keep a list of
// the enemies on the field (added as they spawn, taken out as they die), and when a minion that
// shares a tag with ValidMinionTags spawns, one enemy drawn from the list (if it still lives)
// takes a ProjectileTemplate from the overlord. The kinds decide the damage and where the shot
// starts.
class PowerSystem_ProjectileOnMinionSpawn : public PowerSystem {
public:
    float BaseDamage = 1.0f;
    engine::LayerMask TargetLayers;
    MinionTags ValidMinionTags = MinionTags::None;
    const VFX* LaunchVFX = nullptr;
    const Projectile* ProjectileTemplate = nullptr;

    float finalDamage = 0.0f;  // the damage of the last shot

    void ActivatePower() override;
    void OnMinionSpawned(Unit* newUnit);
    void OnNPCSpawned(Unit* newNPC);
    void OnNPCDeath(Unit* dyingNPC);
    void LaunchProjectile(Unit* target);
    void OnDestroy() override;

    // The damage of a shot now, and where a shot at the target starts.
    virtual float ShotDamage() const = 0;
    virtual engine::Vector2 ShotStart(const Unit& target) = 0;

    size_t targetCount() const { return targets_.size(); }

    static void Describe(engine::TypeBuilder<PowerSystem_ProjectileOnMinionSpawn>& t);

private:
    std::vector<engine::Ref<Unit>> targets_;
};

}  // namespace game
