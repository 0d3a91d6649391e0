#pragma once

#include "game/attack/AttackSystem.h"

namespace game {

// A blast at the target: every living enemy whose collider reaches within the radius of the
// target's position takes a hit of its own (each with its own crit roll). The radius grows
// with the unit's attack area, so area bonuses widen the blast.
class AttackSystem_InstantAOE : public AttackSystem {
public:
    float DamageRadius = 1.0f;

    // DamageRadius x attackArea, or DamageRadius for a unit without an attack area.
    float EffectiveRadius() const;
    void AttackLaunch(Unit* target) override;

    static void Describe(engine::TypeBuilder<AttackSystem_InstantAOE>& t) {
        t.template Base<AttackSystem>().Field("DamageRadius", &AttackSystem_InstantAOE::DamageRadius).Range(engine::ranges::kDistance);
    }
};

}  // namespace game
