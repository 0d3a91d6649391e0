/*
 * Replaces only the damage step of the blast; the flat overwrite, when on, bypasses it.
 */
#include "game/custom_actions/CA_Explode_HealthDamage.h"

#include "engine/content/TypeBuilder.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void CA_Explode_HealthDamage::Describe(engine::TypeBuilder<CA_Explode_HealthDamage>& t) { t.Base<CA_Explode>(); }

// 200 maximum health at a modifier of 0.5 makes each hit 100.
float CA_Explode_HealthDamage::DamageFromOwner(const Unit& owner) const {
    return owner.Health != nullptr ? owner.Health->GetMaxHP() * DamageModifier : 0.0f;
}

}  // namespace game
