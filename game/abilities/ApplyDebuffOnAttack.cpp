#include "game/abilities/ApplyDebuffOnAttack.h"

#include "engine/content/TypeBuilder.h"
#include "game/attack/AttackSystem.h"
#include "game/buff_debuff/BuffDebuff.h"
#include "game/buff_debuff/BuffDebuffHandler.h"
#include "game/units/Unit.h"

namespace game {

void ApplyDebuffOnAttack::Describe(engine::TypeBuilder<ApplyDebuffOnAttack>& t) {
    t.Field("DebuffTemplate", &ApplyDebuffOnAttack::DebuffTemplate);
}

void ApplyDebuffOnAttack::Awake() {
    owner = GetComponent<Unit>();
    if (auto* attack = GetComponent<AttackSystem>()) {
        attack->OnAttackLaunch.AddListener(this, [this](Unit* target) { OnAttackLaunch(target); });
    }
}

void ApplyDebuffOnAttack::OnAttackLaunch(Unit* target) {
    if (target == nullptr || !target->IsUnitAlive() || target->buffDebuffHandler == nullptr) return;
    target->buffDebuffHandler->AddBuffDebuff(DebuffTemplate, owner);
}

}  // namespace game
