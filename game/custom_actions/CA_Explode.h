#pragma once

#include "engine/core/LayerMask.h"
#include "game/custom_actions/CustomActionSystem.h"
#include "game/units/UnitTypes.h"

namespace game {

class VFX;

// A blast for its owner: every living unit on TargetLayers within ExplodeRadius (grown by the
// run's area bonus) of the action, or of the owner's target when ExplodeLocation is Target,
// takes a hit through the owner's attack system (crit, statistics, life steal), each hit
// perhaps worth essence too. Without an owner it only completes.
class CA_Explode : public CustomActionSystem {
public:
    // General
    float DamageModifier = 1.0f;
    DamageTypes DamageType = DamageTypes::Normal;
    engine::LayerMask TargetLayers;
    float ExplodeRadius = 1.0f;
    const VFX* ExplodeVFX = nullptr;
    ExtraTargetSearchType ExplodeLocation = ExtraTargetSearchType::Caster;
    // Essence
    float EssenceGainPerHit = 0.0f;
    const VFX* EssenceVFX = nullptr;
    // Damage Overwrite
    bool FlatDamageOvewrite = false;
    float Damage = 0.0f;  // used when FlatDamageOvewrite is on

    void RunAction() override;

    static void Describe(engine::TypeBuilder<CA_Explode>& t);

protected:
    // The damage of one hit without the flat overwrite: the owner's attack damage times the
    // modifier.
    virtual float DamageFromOwner(const Unit& owner) const;
};

}  // namespace game
