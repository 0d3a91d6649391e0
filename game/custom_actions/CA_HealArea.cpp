/*
 * Chooses a radius and an amount, each from its overwrite or from the owner's attack system, then
 * heals the living units in the circle around the action. Both overwrites still need an owner with
 * an attack system, for the whole heal sits behind that check.
 */
#include "game/custom_actions/CA_HealArea.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/attack/AttackSystem.h"
#include "game/factory/VFX.h"
#include "game/units/BattleServices.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"
#include "game/units/UnitQueries.h"

namespace game {

void CA_HealArea::Describe(engine::TypeBuilder<CA_HealArea>& t) {
    t.Base<CustomActionSystem>()
        .Field("LayersToHeal", &CA_HealArea::LayersToHeal)
        .Field("HealModifier", &CA_HealArea::HealModifier)
        .Field("HealRadiusOverwrite", &CA_HealArea::HealRadiusOverwrite)
        .Field("HealAmountOverwrite", &CA_HealArea::HealAmountOverwrite)
        .Field("HealRadiusPreview", &CA_HealArea::HealRadiusPreview)
        .Field("HealAreaVFX", &CA_HealArea::HealAreaVFX);
}

void CA_HealArea::RunAction() {
    Unit* owner = owningUnit.get();
    if (owner != nullptr && owner->AttackStyle != nullptr) {
        const float area = battle::PlayerMinionBonuses().area;
        // The area bonus is applied here to the overwrite alone: 2 at a bonus of 1.5 reaches 3,
        // while attackArea is used as it stands.
        const float radius =
            HealRadiusOverwrite > 0.0f ? std::max(HealRadiusOverwrite * area, 0.1f) : owner->AttackStyle->attackArea;
        const float amount =
            HealAmountOverwrite > 0.0f ? HealAmountOverwrite : owner->AttackStyle->damage * HealModifier;
        // Shown once at the action's position, even when no unit is in reach.
        battle::SpawnVFX(HealAreaVFX, position2D(), area);
        for (Unit* u : UnitsInCircle(world(), position2D(), radius, LayersToHeal)) {
            if (u->IsUnitAlive() && u->Health != nullptr) u->Health->Heal(amount);
        }
    }
    ActionComplete();
}

}  // namespace game
