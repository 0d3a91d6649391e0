/*
 * Runs the life of a pooled timed effect: Activate starts or refreshes it, Tick counts it down,
 * End runs its end action and switches it off, and OnDisable resets it and returns it to the pool.
 */
#include "game/buff_debuff/BuffDebuff.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/factory/ObjectFactory.h"
#include "game/units/Unit.h"

namespace game {

void BuffDebuff::Describe(engine::TypeBuilder<BuffDebuff>& t) {
    t.Field("Key", &BuffDebuff::Key).Field("Duration", &BuffDebuff::Duration).Field("StackCount", &BuffDebuff::StackCount);
}

void BuffDebuff::Activate(Unit* newCaster, Unit* newTarget) {
    hasEnded = false;
    // Placed first, so what its template shows starts on the target.
    if (newTarget != nullptr) transform()->SetPosition(newTarget->transform()->position());
    gameObject()->SetActive(true);
    caster = newCaster;
    target = newTarget;
    currDuration = Duration;
    // With StackCount 3, repeated calls give 1, 2, 3, 3.
    currStackCount = std::min(StackCount, currStackCount + 1);
    ApplyEffect();
}

void BuffDebuff::Tick(float fixedDelta) {
    if (Unit* t = target.get()) transform()->SetPosition(t->transform()->position());
    // A negative duration still follows the target but never runs out.
    if (Duration < 0.0f) return;
    currDuration -= fixedDelta;
    if (currDuration <= 0.0f) End();
}

void BuffDebuff::End() {
    if (hasEnded || ending_) return;
    // hasEnded is set only in OnDisable, so this flag stops EndEffect from starting End again
    // meanwhile.
    ending_ = true;
    EndEffect();
    ending_ = false;
    gameObject()->SetActive(false);
}

void BuffDebuff::OnDisable() {
    hasEnded = true;
    currStackCount = 0;
    currDuration = 0.0f;
    ending_ = false;
    // A destroyed object must not be handed out again.
    if (IsDestroyed() || gameObject()->IsDestroyed()) return;
    if (ObjectFactory* factory = ObjectFactory::Instance.get()) factory->AddBuffDebuffToPool(this);
}

}  // namespace game
