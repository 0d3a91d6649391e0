#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "game/units/UnitTypes.h"

namespace game {

class Unit;
class VFX;

// At every attack its unit launches, the unit flies to the farthest foe within its reach (its
// attack range plus a little) and strikes it, the harder the farther it flew: the attack damage ×
// DamageScalePerDistance for each unit of distance beyond that little, never less than the
// attack damage itself.
class BansheeHaunt : public engine::Behaviour {
public:
    engine::LayerMask TargetLayers;
    DamageTypes DamageType = DamageTypes::Normal;
    float DamageScalePerDistance = 1.0f;
    const VFX* HauntVFX_Start = nullptr;  // where the unit leaves
    const VFX* HauntVFX_End = nullptr;    // where it arrives

    Unit* owner = nullptr;
    float scanRadiusBonusRange = 0.5f;  // added to the attack range for the search

    void Haunt();

    void Awake() override;

    static void Describe(engine::TypeBuilder<BansheeHaunt>& t);
};

}  // namespace game
