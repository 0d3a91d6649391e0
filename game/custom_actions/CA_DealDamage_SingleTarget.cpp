/*
 * Deals a single hit through the owner's attack system and shows an effect where the target stood.
 * Any missing piece (owner, target, attack or health part) skips the hit, yet the action still
 * completes.
 */
#include "game/custom_actions/CA_DealDamage_SingleTarget.h"

#include "engine/content/TypeBuilder.h"
#include "game/attack/AttackSystem.h"
#include "game/factory/VFX.h"
#include "game/units/BattleServices.h"
#include "game/units/DamageSourceScope.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void CA_DealDamage_SingleTarget::Describe(engine::TypeBuilder<CA_DealDamage_SingleTarget>& t) {
    t.Base<CustomActionSystem>()
        .Field("DamageMod_UsingHealth", &CA_DealDamage_SingleTarget::DamageMod_UsingHealth)
        .Field("DamageMod_UsingDamage", &CA_DealDamage_SingleTarget::DamageMod_UsingDamage)
        .Field("ImpactVFX", &CA_DealDamage_SingleTarget::ImpactVFX);
}

void CA_DealDamage_SingleTarget::RunAction() {
    Unit* owner = owningUnit.get();
    Unit* t = owner != nullptr ? owner->target.get() : nullptr;
    // A null owner leaves t null, so this first test also guards the owner dereferences after it.
    if (t != nullptr && owner->IsUnitAlive() && t->IsUnitAlive() && owner->AttackStyle != nullptr &&
        owner->Health != nullptr) {
        // With 0.1 of 200 maximum health and 0.5 of 20 attack damage, the hit is 20 + 10 = 30.
        const float damage =
            DamageMod_UsingHealth * owner->Health->GetMaxHP() + DamageMod_UsingDamage * owner->AttackStyle->damage;
        // Read before the hit, so the effect needs nothing from the target afterwards.
        engine::Vector2 at = t->position2D();
        {
            DamageSourceScope source(owner, DamageSourceKind::Action, *this);
            owner->AttackStyle->DealDamage(t, damage, DamageTypes::Normal);
        }
        battle::SpawnVFX(ImpactVFX, at, 1.0f);
    }
    ActionComplete();
}

}  // namespace game
