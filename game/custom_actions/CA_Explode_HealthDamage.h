#pragma once

#include "game/custom_actions/CA_Explode.h"

namespace game {

// The blast of CA_Explode, its hits worth the owner's maximum health times DamageModifier (a
// bomb that bursts with the body it was).
class CA_Explode_HealthDamage : public CA_Explode {
public:
    static void Describe(engine::TypeBuilder<CA_Explode_HealthDamage>& t);

protected:
    float DamageFromOwner(const Unit& owner) const override;
};

}  // namespace game
