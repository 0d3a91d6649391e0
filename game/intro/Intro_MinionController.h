#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

// A minion of the first-run intro: it stands a moment (a fresh draw of up to a second each
// time, so the crowd does not set off in step) and then starts walking.
class Intro_MinionController : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> SpriteAnimator;  // empty: the animator on the same object
    float delay = 0.0f;                            // drawn on the first frame

    static constexpr float kMaxDelay = 1.0f;

    void Start() override;

    static void Describe(engine::TypeBuilder<Intro_MinionController>& t);

private:
    engine::Routine StartWalking();
};

}  // namespace game
