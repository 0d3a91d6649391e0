/*
 * Moves the content vertically, either at once to an end or smoothly to a level. ScrollToLevel
 * only records the start, the target and a zero elapsed time; Update then does the moving. An
 * elapsed time at or above the duration means that no glide is running, so Awake starts idle and
 * the jumps to top or bottom cancel a glide by setting it.
 */
#include "game/ui/UI_RewardTrack.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Mathf.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

void UI_RewardTrack::Awake() { scroll_TimeElapsed = scroll_LerpDuration; }

void UI_RewardTrack::Start() { StartRoutine(TestAfterAWhile()); }

engine::Routine UI_RewardTrack::TestAfterAWhile() {
    co_await engine::WaitForSecondsRealtime(2.0f);
    TestFunction();
}

void UI_RewardTrack::SetContentY(float y) {
    if (engine::ui::RectTransform* area = MainArea.get()) area->anchoredPosition = {area->anchoredPosition.x, y};
}

// Both refs must be set; the callers check them. With a view from 0 to 100 and content from -200
// to 100, toTop is 0 and toBottom is 200, so a shift of 500 becomes 200 and -50 becomes 0. The
// early return for short content also keeps toTop from exceeding toBottom, which std::clamp
// requires.
float UI_RewardTrack::ClampedShift(float shift) const {
    // The content keeps covering the visible area: a short one keeps its top at the top.
    const engine::Rect content = MainArea->canvasRect();
    const engine::Rect view = MainCanvas->canvasRect();
    const float toTop = view.yMax() - content.yMax();
    if (content.height <= view.height) return toTop;
    const float toBottom = view.y - content.y;
    return std::clamp(shift, toTop, toBottom);
}

void UI_RewardTrack::ScrollToTop() {
    if (!MainCanvas || !MainArea) return;
    scroll_TimeElapsed = scroll_LerpDuration;
    // A shift far beyond any layout is cut down to the one that lines up the top edges.
    SetContentY(MainArea->anchoredPosition.y + ClampedShift(-1e9f));
}

void UI_RewardTrack::ScrollToBottom() {
    if (!MainCanvas || !MainArea) return;
    scroll_TimeElapsed = scroll_LerpDuration;
    SetContentY(MainArea->anchoredPosition.y + ClampedShift(1e9f));
}

void UI_RewardTrack::ScrollToLevel(int level) {
    // Levels count from 1, so level 1 is element 0; 0 or a number past the list is ignored.
    if (level < 1 || level > static_cast<int>(levelElement.size()) || !MainCanvas || !MainArea) return;
    const engine::ui::RectTransform* element = levelElement[static_cast<size_t>(level - 1)].get();
    if (element == nullptr) return;
    // The level's element to the middle of the visible area, as far as the content allows.
    const float shift = MainCanvas->canvasRect().center().y - element->canvasRect().center().y;
    // Starting from the present position lets a new call take over a running glide without a jump.
    scroll_StartY = MainArea->anchoredPosition.y;
    scroll_EndY = scroll_StartY + ClampedShift(shift);
    scroll_TimeElapsed = 0.0f;
}

void UI_RewardTrack::Update() {
    if (scroll_TimeElapsed >= scroll_LerpDuration) return;
    const float t = engine::Mathf::Clamp01(scroll_LerpDuration > 0.0f ? scroll_TimeElapsed / scroll_LerpDuration : 1.0f);
    // Eases in and out: a quarter of the time covers about 0.16 of the way, half the time exactly
    // half.
    const float s = t * t * (3.0f - 2.0f * t);
    SetContentY((1.0f - s) * scroll_StartY + s * scroll_EndY);
    // Unscaled time keeps the glide going at normal speed when game time is slowed or paused.
    scroll_TimeElapsed += world().time().unscaledDeltaTime;
    // The last step usually overshoots the duration, so the exact target is set here, before the
    // next Update returns early.
    if (scroll_TimeElapsed >= scroll_LerpDuration) SetContentY(scroll_EndY);
}

void UI_RewardTrack::Describe(engine::TypeBuilder<UI_RewardTrack>& t) {
    t.Field("MainCanvas", &UI_RewardTrack::MainCanvas)
        .Field("ScrollArea", &UI_RewardTrack::ScrollArea)
        .Field("MainArea", &UI_RewardTrack::MainArea)
        .Field("VerticalBox", &UI_RewardTrack::VerticalBox)
        .Field("TestScrollTarget", &UI_RewardTrack::TestScrollTarget)
        .Field("levelElement", &UI_RewardTrack::levelElement)
        .Field("scroll_LerpDuration", &UI_RewardTrack::scroll_LerpDuration)
        .Range(0, 60)
        .Method("ScrollToBottom", &UI_RewardTrack::ScrollToBottom)
        .Method("ScrollToTop", &UI_RewardTrack::ScrollToTop);
}

}  // namespace game
