#pragma once

#include "engine/core/Ref.h"
#include "game/buff_debuff/Debuff_DamageOverTime.h"

namespace engine {
class GameObject;
}

namespace game {

class HealthSystem;

// The shared part of the two health losses (flat and a share of the maximum): at every
// activation they record the target's maximum health, and they hide ObjectToHideOnMinionRevive
// (their look, usually) while the target lies in its grave, showing it again when it rises.
class Debuff_HealthLoss : public Debuff_DamageOverTime {
public:
    engine::Ref<engine::GameObject> ObjectToHideOnMinionRevive;
    float maxHP = 0.0f;  // the target's maximum health at the last activation

    void Activate(Unit* newCaster, Unit* newTarget) override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<Debuff_HealthLoss>& t);

private:
    void Unsubscribe();
    void ShowLook(bool shown);

    engine::Ref<HealthSystem> watched_;
};

}  // namespace game
