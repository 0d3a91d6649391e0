/*
 * Awake finds the unit and its AttackSystem on the same object and subscribes to attack launches;
 * each launch then hands the effect to the target's handler, with the unit as caster. Without an
 * AttackSystem the component stays idle.
 */
#include "game/abilities/ApplyDebuffOnAttack.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/TypeBuilder.h"
#include "game/attack/AttackSystem.h"
#include "game/buff_debuff/BuffDebuff.h"
#include "game/buff_debuff/BuffDebuffHandler.h"
#include "game/units/BattleServices.h"
#include "game/units/Unit.h"

namespace game {

void ApplyDebuffOnAttack::Describe(engine::TypeBuilder<ApplyDebuffOnAttack>& t) {
    t.Field("DebuffTemplate", &ApplyDebuffOnAttack::DebuffTemplate).Field("ApplySFX", &ApplyDebuffOnAttack::ApplySFX);
}

void ApplyDebuffOnAttack::Awake() {
    owner = GetComponent<Unit>();
    if (auto* attack = GetComponent<AttackSystem>()) {
        attack->OnAttackLaunch.AddListener(this, [this](Unit* target) { OnAttackLaunch(target); });
    }
}

void ApplyDebuffOnAttack::OnAttackLaunch(Unit* target) {
    // A launch may come with no target or a dead one; then neither effect nor sound follows.
    if (target == nullptr || !target->IsUnitAlive() || target->buffDebuffHandler == nullptr) return;
    target->buffDebuffHandler->AddBuffDebuff(DebuffTemplate, owner);
    battle::PlaySFX(ApplySFX, 1.0f, 256, 1, true);
}

}  // namespace game
