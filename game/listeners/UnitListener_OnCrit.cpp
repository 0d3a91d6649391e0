/*
 * Fires the inherited action on critical hits, limited by a flag that the listener sets and the
 * Cooldown routine clears.
 */
#include "game/listeners/UnitListener_OnCrit.h"

#include "engine/content/TypeBuilder.h"
#include "game/attack/AttackSystem.h"
#include "game/units/Unit.h"

namespace game {

namespace {
constexpr float kCooldown = 0.1f;
}

void UnitListener_OnCrit::Describe(engine::TypeBuilder<UnitListener_OnCrit>& t) { t.Base<UnitListener>(); }

void UnitListener_OnCrit::Start() {
    UnitListener::Start();
    isCooldown = false;
}

void UnitListener_OnCrit::OnEnable() { isCooldown = false; }
void UnitListener_OnCrit::OnDisable() { isCooldown = false; }

void UnitListener_OnCrit::Subscribe(Unit& unit) {
    if (unit.AttackStyle == nullptr) return;
    unit.AttackStyle->OnCrit.AddListener(this, [this](float) {
        if (!isActiveAndEnabled() || isCooldown) return;
        // The flag goes up before the action runs, so a critical hit raised from within FireAction
        // already meets the cooldown.
        isCooldown = true;
        StartRoutine(Cooldown());
        FireAction();
    });
}

engine::Routine UnitListener_OnCrit::Cooldown() {
    co_await engine::WaitForSeconds(kCooldown);
    isCooldown = false;
}

}  // namespace game
