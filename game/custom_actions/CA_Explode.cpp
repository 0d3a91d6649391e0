/*
 * Works out a centre, a radius and one damage figure, then hits the living units in the circle one
 * by one through the owner's attack system. The damage comes either from the flat setting or from
 * the virtual DamageFromOwner, which is the one step a subclass replaces. The run's area bonus
 * scales both the reach and the effect.
 */
#include "game/custom_actions/CA_Explode.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/attack/AttackSystem.h"
#include "game/factory/VFX.h"
#include "game/flow/GameConstants.h"
#include "game/units/BattleServices.h"
#include "game/units/DamageSourceScope.h"
#include "game/units/Unit.h"
#include "game/units/UnitQueries.h"

namespace game {

void CA_Explode::Describe(engine::TypeBuilder<CA_Explode>& t) {
    t.Base<CustomActionSystem>()
        .Field("DamageModifier", &CA_Explode::DamageModifier)
        .Field("DamageType", &CA_Explode::DamageType)
        .Field("TargetLayers", &CA_Explode::TargetLayers)
        .Field("ExplodeRadius", &CA_Explode::ExplodeRadius)
        .Field("ExplodeVFX", &CA_Explode::ExplodeVFX)
        .Field("ExplodeLocation", &CA_Explode::ExplodeLocation)
        .Field("EssenceGainPerHit", &CA_Explode::EssenceGainPerHit)
        .Field("EssenceVFX", &CA_Explode::EssenceVFX)
        .Field("FlatDamageOvewrite", &CA_Explode::FlatDamageOvewrite)
        .Field("Damage", &CA_Explode::Damage);
}

float CA_Explode::DamageFromOwner(const Unit& owner) const {
    return owner.AttackStyle != nullptr ? owner.AttackStyle->damage * DamageModifier : 0.0f;
}

void CA_Explode::RunAction() {
    Unit* owner = owningUnit.get();
    // The attack system delivers the hits, so it is required even when the damage figure does not
    // come from it.
    if (owner == nullptr || owner->AttackStyle == nullptr) {
        ActionComplete();
        return;
    }
    // The run's area bonus widens every blast, whichever side sets it off.
    const float s = battle::PlayerMinionBonuses().area;
    engine::Vector2 center = position2D();
    if (ExplodeLocation == ExtraTargetSearchType::Target) {
        // Without a current target the centre stays at the action's own position.
        if (Unit* t = owner->target.get()) center = t->position2D();
    }
    // Only the flat figure takes the minion damage bonus here, with minDamage as its floor: a
    // Damage of 10 at a bonus of 1.2 gives 12.
    const float damage = FlatDamageOvewrite ? std::max(Damage * battle::PlayerMinionBonuses().damage, GameConstants::minDamage)
                                            : DamageFromOwner(*owner);
    {
        DamageSourceScope source(owner, DamageSourceKind::Action, *this);
        // The 0.1 floor keeps the circle from shrinking to nothing under a small bonus or radius.
        for (Unit* u : UnitsInCircle(world(), center, std::max(s * ExplodeRadius, 0.1f), TargetLayers)) {
            if (!u->IsUnitAlive()) continue;
            owner->AttackStyle->DealDamage(u, damage, DamageType);
            // Counted per unit struck, whatever the hit took off: three units at 2 essence each
            // give 6.
            if (EssenceGainPerHit > 0.0f) {
                battle::IncreaseEssence(EssenceGainPerHit);
                battle::SpawnVFX(EssenceVFX, u->position2D(), 1.0f);
            }
        }
    }
    battle::SpawnVFX(ExplodeVFX, center, s);
    ActionComplete();
}

}  // namespace game
