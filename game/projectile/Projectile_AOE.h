#pragma once

#include "game/projectile/Projectile.h"

namespace game {

// A shot that bursts on impact, however the impact came: every living unit on its target
// layers within the blast radius takes a hit of its own (impact effects, debuffs, damage, a
// counted hit), all for the owner the shot had at the impact, even after one of these hits used
// up its hit count. On the player's side the radius is HitRadiusOverwrite grown by the area
// bonus (at least 1), or the owner's attack area (at least 0.1); the enemy's shots blast
// HitRadiusOverwrite as set. A burst that catches nobody ends the shot.
class Projectile_AOE : public Projectile {
public:
    // AOE Settings
    float HitRadiusOverwrite = 0.0f;  // not 0: used instead of the unit's attack area
    const VFX* VFX_Explode = nullptr;

    void DealDamage(Unit* target) override;
    // The radius and the effect's scale the burst would have now.
    float BlastRadius() const;
    float EffectScale() const;

    static void Describe(engine::TypeBuilder<Projectile_AOE>& t);
};

}  // namespace game
