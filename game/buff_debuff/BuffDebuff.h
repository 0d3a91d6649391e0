#pragma once

#include <cstdint>
#include <string>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class Unit;

// A timed effect one unit (the caster) puts on another (the target): damage over time, a
// delayed kill, an explosion or a summon when it ends, a petrified statue. A pooled object made
// from a designer template and known by its Key; the target's BuffDebuffHandler keeps at most
// one per key, applies it again (a refresh, one more stack) and ticks it every fixed step. The
// effect object follows its target, so what its template shows (an icon, particles) hangs on
// the unit. Switched off, it hands itself back to the factory's pool.
class BuffDebuff : public engine::Behaviour {
public:
    std::string Key;
    float Duration = 1.0f;  // seconds of game time; any negative value never expires
    int32_t StackCount = 1;  // the most stacks it can hold

    engine::Ref<Unit> target;
    engine::Ref<Unit> caster;  // credited with its damage and actions
    int32_t currStackCount = 0;
    float currDuration = 0.0f;
    bool hasEnded = false;

    // Applies (or refreshes) the effect: switched on, the full duration again, one more stack
    // up to StackCount, then ApplyEffect.
    virtual void Activate(Unit* newCaster, Unit* newTarget);
    virtual void ApplyEffect() = 0;
    // Ends the effect (expiry or the target's death): its end action (EndEffect), then it is
    // switched off. Ending an effect that has ended, or is ending, does nothing.
    void End();
    // Follows the target and counts the duration down; ends the effect when it runs out.
    virtual void Tick(float fixedDelta);
    bool HasEffectEnded() const { return hasEnded; }

    void OnDisable() override;

    static void Describe(engine::TypeBuilder<BuffDebuff>& t);

protected:
    // What the effect does when it ends, before it is switched off; nothing by default.
    virtual void EndEffect() {}

private:
    bool ending_ = false;
};

}  // namespace game
