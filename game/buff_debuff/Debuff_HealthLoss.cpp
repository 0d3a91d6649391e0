/*
 * Follows the target's health component while the effect runs. Activate records the maximum and
 * subscribes to the revival events, ShowLook switches the look as they fire, and OnDisable
 * unsubscribes. watched_ remembers whose events are held, so a new target moves the subscription.
 */
#include "game/buff_debuff/Debuff_HealthLoss.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void Debuff_HealthLoss::Describe(engine::TypeBuilder<Debuff_HealthLoss>& t) {
    t.Base<Debuff_DamageOverTime>().Field("ObjectToHideOnMinionRevive", &Debuff_HealthLoss::ObjectToHideOnMinionRevive);
}

void Debuff_HealthLoss::Activate(Unit* newCaster, Unit* newTarget) {
    HealthSystem* health = newTarget != nullptr ? newTarget->Health : nullptr;
    maxHP = health != nullptr ? health->GetMaxHP() : 0.0f;
    // One subscription whatever the number of refreshes.
    if (watched_.get() != health) {
        Unsubscribe();
        if (health != nullptr) {
            health->OnReviving.AddListener(this, [this] { ShowLook(false); });
            health->OnRevived.AddListener(this, [this] { ShowLook(true); });
            watched_ = health;
        }
    }
    // A target already in its grave will not raise OnReviving again for this revival, so the look
    // is set directly.
    ShowLook(health == nullptr || !health->isReviving);
    // Comes last so that maxHP is already current if the activation applies the effect.
    Debuff_DamageOverTime::Activate(newCaster, newTarget);
}

void Debuff_HealthLoss::ShowLook(bool shown) {
    if (engine::GameObject* look = ObjectToHideOnMinionRevive.get()) look->SetActive(shown);
}

void Debuff_HealthLoss::Unsubscribe() {
    if (HealthSystem* health = watched_.get()) {
        health->OnReviving.RemoveListeners(this);
        health->OnRevived.RemoveListeners(this);
    }
    watched_ = nullptr;
}

void Debuff_HealthLoss::OnDisable() {
    Unsubscribe();
    Debuff_DamageOverTime::OnDisable();
}

}  // namespace game
