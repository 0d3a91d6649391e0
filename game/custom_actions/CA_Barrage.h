#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Routine.h"
#include "game/custom_actions/CustomActionSystem.h"
#include "game/units/UnitTypes.h"

namespace game {

class Projectile;

// A volley: up to MaxTargets of the units found around the action (within BarrageSearchRadius
// or the owner's attack range, whichever is larger) each get one ProjectileTemplate from the
// action's position, BarrageInterval seconds apart. Units that are gone or down by their turn
// are skipped without a wait and without a replacement. The action completes after the volley.
class CA_Barrage : public CustomActionSystem {
public:
    const Projectile* ProjectileTemplate = nullptr;
    float DamageModifier = 1.0f;
    float DamageOverwrite = -1.0f;  // above 0: the damage of each shot, the modifier ignored
    // Declared for designers; the shots deal the damage kind of the projectile template.
    DamageTypes DamageType = DamageTypes::Normal;
    engine::LayerMask TargetLayers;
    int32_t MaxTargets = 3;
    float BarrageInterval = 0.1f;
    float BarrageSearchRadius = 1.0f;

    void RunAction() override;

    static void Describe(engine::TypeBuilder<CA_Barrage>& t);

private:
    engine::Routine Volley(std::vector<engine::Ref<Unit>> targets, float damage);
};

}  // namespace game
