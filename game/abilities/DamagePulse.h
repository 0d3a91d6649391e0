#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "game/units/UnitTypes.h"

namespace game {

class Unit;
class VFX;

// Every DamageInterval seconds, hurts every living unit on TargetLayers around its unit: within
// DamageRadius × the run's area bonus (on either side, no floor), with DamageOverwrite when it is
// above 0, else the unit's attack damage × DamageModifer, dealt by the unit.
class DamagePulse : public engine::Behaviour {
public:
    float DamageModifer = 1.0f;
    float DamageOverwrite = -1.0f;  // "If this value is above 0, it will use this value as the final damage"
    DamageTypes DamageType = DamageTypes::Normal;
    float DamageRadius = 1.0f;
    float DamageInterval = 1.0f;
    engine::LayerMask TargetLayers;
    const VFX* VFX_DamagePulse = nullptr;   // at the unit, scaled by the area bonus
    const VFX* VFX_DamageImpact = nullptr;  // at each unit hit

    Unit* owningUnit = nullptr;

    // One pulse, with the run's area bonus given (the game passes the mutations' bonus).
    void Pulse(float areaBonus);

    void Awake() override;
    void OnEnable() override;

    static void Describe(engine::TypeBuilder<DamagePulse>& t);

private:
    engine::Routine Pulses();
};

}  // namespace game
