/*
 * Counts the unit's attack launches and fires the custom action when the count reaches the
 * threshold. The listener is added in Awake, while OnEnable clears the count, so a half-finished
 * count is not carried over.
 */
#include "game/abilities/EveryXAttack.h"

#include "engine/content/TypeBuilder.h"
#include "game/attack/AttackSystem.h"
#include "game/custom_actions/CustomActionSystem.h"
#include "game/units/Unit.h"

namespace game {

void EveryXAttack::Describe(engine::TypeBuilder<EveryXAttack>& t) {
    t.Field("AttackCounterThreshold", &EveryXAttack::AttackCounterThreshold).Range(1, engine::ranges::kCount.max)
        .Field("ActionObject", &EveryXAttack::ActionObject).Required();
}

void EveryXAttack::Awake() {
    owningUnit = GetComponent<Unit>();
    if (auto* attack = GetComponent<AttackSystem>()) attack->OnAttackLaunch.AddListener(this, [this](Unit*) { OnAttackLaunch(); });
}

void EveryXAttack::Start() { key = ActionObject != nullptr ? ActionObject->Key : std::string(); }

void EveryXAttack::OnEnable() { attackCounter = 0; }

void EveryXAttack::OnAttackLaunch() {
    attackCounter += 1;
    if (attackCounter < AttackCounterThreshold) return;
    // Cleared before the action fires. With a threshold of 4, launches 1 to 3 return above, the
    // fourth fires and the fifth counts as 1.
    attackCounter = 0;
    if (owningUnit != nullptr) CustomActionSystem::Fire(ActionObject, owningUnit->position2D(), owningUnit);
}

}  // namespace game
