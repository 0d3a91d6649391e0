#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

// A minion of the first-run intro: it stands a moment (a fresh draw of up to a second each
// time, so the crowd does not set off in step) and then starts walking. The intro is drawn
// over everything else, so its minions are interface images: Picture shows what the animator
// plays, and once walking the minion crosses the screen at WalkSpeed, coming back in on the
// other side.
class Intro_MinionController : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> SpriteAnimator;  // empty: the animator on the same object
    engine::Ref<engine::ui::Image> Picture;        // empty: the image on the same object
    float WalkSpeed = 0.0f;                        // canvas units a second; below 0 walks left
    float delay = 0.0f;                            // drawn on the first frame

    static constexpr float kMaxDelay = 1.0f;

    bool walking() const { return walking_; }

    void Start() override;
    void LateUpdate() override;

    static void Describe(engine::TypeBuilder<Intro_MinionController>& t);

private:
    engine::Routine StartWalking();
    bool walking_ = false;
};

}  // namespace game
