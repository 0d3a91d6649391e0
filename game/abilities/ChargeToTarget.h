#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "game/units/UnitLife.h"

namespace game {

class CustomActionSystem;
class VFX;

// Charges at every newly acquired target that is out of reach (or at any, with NoMinimumRange),
// at most once per ChargeCooldown: the unit dashes at ChargeSpeed straight at the target and, on
// reaching it, fires ImpactAction where it stands. A target that dies or gets farther than the
// unit's detection range + 1 ends the charge without an impact, and so does the unit's own fall
// (it lies, or waits for its revival, where it was struck).
class ChargeToTarget : public engine::Behaviour {
public:
    float ChargeSpeed = 15.0f;
    float ChargeCooldown = 1.0f;
    // "when enable, this unit will charge as long as cooldown is ready, even when this unit is
    // already in attack range"
    bool NoMinimumRange = false;
    const VFX* ChargeVFX = nullptr;  // at the start, turned along the charge
    const CustomActionSystem* ImpactAction = nullptr;

    Unit* owningUnit = nullptr;
    bool canCharge = false;
    bool isCharging = false;
    UnitLife chargeTarget;

    void Charge(Unit* target);
    void ApplyImpactAction();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    static void Describe(engine::TypeBuilder<ChargeToTarget>& t);

private:
    engine::Routine StartCooldown();
    engine::RoutineHandle cooldown_;
};

}  // namespace game
