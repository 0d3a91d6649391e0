#pragma once

#include "engine/content/Describe.h"
#include "engine/core/LayerMask.h"
#include "game/powers/PowerSystem.h"

namespace game {

class VFX;

// Every Interval seconds the necromancer feeds on the first unit the physics query finds on
// TargetLayers within ScanRadius of the power, the overlord passed over: it gains
// PercentageHealthToEssence of that unit's maximum health as essence, and the unit is struck
// down. One unit a tick at most.
class PowerSystem_ConsumeMinionForEssence : public PowerSystem {
public:
    float Interval = 1.0f;
    float PercentageHealthToEssence = 0.0f;
    float ScanRadius = 1.0f;
    const VFX* VFXOnKill = nullptr;
    engine::LayerMask TargetLayers;

    void ActivatePower() override;
    void ConsumeTarget();

    static void Describe(engine::TypeBuilder<PowerSystem_ConsumeMinionForEssence>& t);

private:
    engine::Routine StartConsuming();
};

}  // namespace game
