/*
 * Walks one intro minion across its parent's area as a UI picture. Start draws a random delay,
 * StartWalking waits it out and sets walking_, and from then on LateUpdate moves the object.
 * LateUpdate also copies the animator's sprite into the picture, even before the walk begins.
 */
#include "game/intro/Intro_MinionController.h"

#include "engine/content/FieldRange.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void Intro_MinionController::Start() {
    if (!SpriteAnimator) SpriteAnimator = gameObject()->GetComponent<engine::Animator>();
    if (!Picture) Picture = gameObject()->GetComponent<engine::ui::Image>();
    delay = world().random().Range(0.0f, kMaxDelay);
    StartRoutine(StartWalking());
}

engine::Routine Intro_MinionController::StartWalking() {
    co_await engine::WaitForSeconds(delay);
    walking_ = true;
    if (engine::Animator* animator = SpriteAnimator.get()) animator->SetBool("isWalking", true);
}

void Intro_MinionController::LateUpdate() {
    const engine::Animator* animator = SpriteAnimator.get();
    engine::ui::Image* picture = Picture.get();
    if (picture != nullptr && animator != nullptr && animator->currentSprite() != nullptr) {
        picture->sprite = animator->currentSprite();
        picture->flipX = WalkSpeed < 0.0f;
    }
    if (!walking_ || WalkSpeed == 0.0f) return;
    auto* rt = gameObject()->GetComponent<engine::ui::RectTransform>();
    const engine::Transform* parent = transform()->parent();
    const auto* area = parent != nullptr ? parent->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    // The wrap needs the parent's width, so a minion without a RectTransform on itself and its
    // parent stays put.
    if (rt == nullptr || area == nullptr) return;
    // WalkSpeed is in units per second: 60 over a frame of 0.02 seconds moves 1.2.
    rt->anchoredPosition.x += WalkSpeed * world().time().deltaTime;
    // Off one side (measured from the anchor at the area's middle), back in at the other.
    const float half = area->size().x * 0.5f + rt->sizeDelta.x;
    // An area 800 wide and a picture 50 wide give a half of 450, so at 451 the minion jumps to
    // -450, beyond the edge at -400. Both tests are strict, so landing exactly there does not send
    // it back.
    if (rt->anchoredPosition.x > half) rt->anchoredPosition.x = -half;
    else if (rt->anchoredPosition.x < -half) rt->anchoredPosition.x = half;
}

void Intro_MinionController::Describe(engine::TypeBuilder<Intro_MinionController>& t) {
    t.Field("SpriteAnimator", &Intro_MinionController::SpriteAnimator)
        .Field("Picture", &Intro_MinionController::Picture)
        .Field("WalkSpeed", &Intro_MinionController::WalkSpeed).Range(-1000, 1000);
}

}  // namespace game
