#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"

namespace engine {
class AudioClip;
}

namespace game {

class BuffDebuff;
class Unit;

// Puts DebuffTemplate on every living target its unit attacks (at the start of each attack),
// the unit as caster: poison on a bite, a burn on a blast. Stacking and refresh follow the
// effect's own rules. ApplySFX, when set, sounds each time the effect lands (the hiss of a
// venomous bite).
class ApplyDebuffOnAttack : public engine::Behaviour {
public:
    const BuffDebuff* DebuffTemplate = nullptr;
    const engine::AudioClip* ApplySFX = nullptr;
    Unit* owner = nullptr;

    void Awake() override;

    static void Describe(engine::TypeBuilder<ApplyDebuffOnAttack>& t);

private:
    void OnAttackLaunch(Unit* target);
};

}  // namespace game
