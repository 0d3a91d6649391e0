#pragma once

#include "game/attack/AttackSystem.h"

namespace game {

// A blast at the target: every living enemy whose collider reaches within the radius of the
// target's position takes a hit of its own (each with its own crit roll). The radius grows
// with the unit's attack area, so area bonuses widen the blast. BlastVFX (drawn for a radius
// of 1) shows it, scaled to the radius.
class AttackSystem_InstantAOE : public AttackSystem {
public:
    float DamageRadius = 1.0f;
    const VFX* BlastVFX = nullptr;

    // DamageRadius x attackArea, or DamageRadius for a unit without an attack area.
    float EffectiveRadius() const;
    void AttackLaunch(Unit* target) override;

    static void Describe(engine::TypeBuilder<AttackSystem_InstantAOE>& t);
};

}  // namespace game
