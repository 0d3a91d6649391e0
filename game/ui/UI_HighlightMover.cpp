/*
 * Start caches the rectangle and its origin, Update moves it and wraps it back, and EndPause lifts
 * the isPaused flag that Update raises after a sweep. Update stays idle until Start has found a
 * rectangle and set started_.
 */
#include "game/ui/UI_HighlightMover.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UI_HighlightMover::Start() {
    highlighter = GetComponent<engine::ui::RectTransform>();
    if (!highlighter) {
        world().log().Warning(gameObject()->name() + "has no Rect Transform");
        return;
    }
    originPos = highlighter->anchoredPosition;
    moveDirection = {moveSpeedX, 0.0f};
    *started_ = true;
}

// Otherwise a pause interrupted by disabling would depend on EndPause still running to end it.
void UI_HighlightMover::OnEnable() { isPaused = false; }

void UI_HighlightMover::Update() {
    engine::ui::RectTransform* rect = highlighter.get();
    if (!*started_ || rect == nullptr || isPaused) return;
    rect->anchoredPosition = rect->anchoredPosition + moveDirection * world().time().unscaledDeltaTime;
    // With a target of 300, an x of 300 keeps moving and 301 returns to originPos, dropping the
    // overshoot.
    if (rect->anchoredPosition.x <= TargetDestinationX) return;
    rect->anchoredPosition = originPos;
    if (EndPauseDuration > 0.0f) {
        isPaused = true;
        StartRoutine(EndPause());
    }
}

engine::Routine UI_HighlightMover::EndPause() {
    co_await engine::WaitForSecondsRealtime(EndPauseDuration);
    isPaused = false;
}

void UI_HighlightMover::Describe(engine::TypeBuilder<UI_HighlightMover>& t) {
    t.Field("moveSpeedX", &UI_HighlightMover::moveSpeedX)
        .Field("TargetDestinationX", &UI_HighlightMover::TargetDestinationX)
        .Field("EndPauseDuration", &UI_HighlightMover::EndPauseDuration);
}

}  // namespace game
