#include "game/intro/Intro_MinionController.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"

namespace game {

void Intro_MinionController::Start() {
    if (!SpriteAnimator) SpriteAnimator = gameObject()->GetComponent<engine::Animator>();
    delay = world().random().Range(0.0f, kMaxDelay);
    StartRoutine(StartWalking());
}

engine::Routine Intro_MinionController::StartWalking() {
    co_await engine::WaitForSeconds(delay);
    if (engine::Animator* animator = SpriteAnimator.get()) animator->SetBool("isWalking", true);
}

void Intro_MinionController::Describe(engine::TypeBuilder<Intro_MinionController>& t) {
    t.Field("SpriteAnimator", &Intro_MinionController::SpriteAnimator);
}

}  // namespace game
