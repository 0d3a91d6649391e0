#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"

namespace game {

class VFX;

// Every HealInterval seconds, heals every living unit on TargetLayers around its object by
// HealAmount, within HealRadius × the run's area bonus and never less than 1.
class HealPulse : public engine::Behaviour {
public:
    float HealAmount = 1.0f;
    float HealRadius = 1.0f;
    float HealInterval = 1.0f;
    engine::LayerMask TargetLayers;
    const VFX* VFX_HealPulse = nullptr;   // at the object, drawn for a radius of 1 and scaled to the pulse
    const VFX* VFX_HealImpact = nullptr;  // at each unit healed

    // One pulse, with the run's area bonus given (the game passes the mutations' bonus).
    void Pulse(float areaBonus);

    void OnEnable() override;

    static void Describe(engine::TypeBuilder<HealPulse>& t);

private:
    engine::Routine Pulses();
};

}  // namespace game
