/*
 * Swaps an attack system's damage mark on construction and puts the old one back on destruction.
 * Scopes on one attacker must therefore end in reverse order, and the attack system must outlive
 * them.
 */
#include "game/units/DamageSourceScope.h"

#include "engine/core/Component.h"
#include "game/attack/AttackSystem.h"
#include "game/units/Unit.h"

namespace game {

DamageSourceScope::DamageSourceScope(Unit* attacker, DamageSourceKind kind, const engine::Component& source) {
    attack_ = attacker != nullptr ? attacker->AttackStyle : nullptr;
    if (attack_ == nullptr) return;
    previous_ = attack_->damageSource;
    attack_->damageSource = {kind, &source.type()};
}

DamageSourceScope::~DamageSourceScope() {
    if (attack_ != nullptr) attack_->damageSource = previous_;
}

}  // namespace game
