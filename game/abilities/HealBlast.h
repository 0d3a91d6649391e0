#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"

namespace game {

class VFX;

// On an effect or action object: heals every living unit on LayersToHeal around the object once,
// each time the object is switched on, within HealRadius × the area bonus (the run's bonus for
// objects of the player's side only) and at least 0.1.
class HealBlast : public engine::Behaviour {
public:
    engine::LayerMask LayersToHeal;
    float HealRadius = 0.0f;
    float HealAmount = 0.0f;
    const VFX* HealVFX = nullptr;  // at each unit healed

    float bonusArea = 1.0f;  // the area bonus of the last blast

    // The burst, with the run's area bonus given (the game passes the mutations' bonus when the
    // object is switched on); objects of the enemy's side keep the bonus they had.
    void Blast(float runAreaBonus);

    void OnEnable() override;

    static void Describe(engine::TypeBuilder<HealBlast>& t);
};

}  // namespace game
