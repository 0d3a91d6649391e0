#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

namespace game {

// Moves the renown track: to its top or bottom at once, or to a fame level's group with an eased
// one-second glide (real time, smooth start and stop) that brings the group to the middle of the
// visible area as far as the track allows. Two seconds after its first frame it glides to level
// 10 when the track has one.
class UI_RewardTrack : public engine::Behaviour {
public:
    engine::Ref<engine::ui::RectTransform> MainCanvas;  // the visible area
    engine::Ref<engine::ui::ScrollRect> ScrollArea;
    engine::Ref<engine::ui::RectTransform> MainArea;    // the content that moves
    engine::Ref<engine::ui::RectTransform> VerticalBox;
    engine::Ref<engine::ui::RectTransform> TestScrollTarget;
    std::vector<engine::Ref<engine::ui::RectTransform>> levelElement;  // one per level, level 1 first
    float scroll_LerpDuration = 1.0f;

    float scroll_StartY = 0.0f;
    float scroll_EndY = 0.0f;
    float scroll_TimeElapsed = 0.0f;

    void ScrollToBottom();
    void ScrollToTop();
    // Glides to the element of the level (1 is the first); nothing for a level with no element.
    void ScrollToLevel(int level);
    void TestFunction() { ScrollToLevel(10); }
    bool scrolling() const { return scroll_TimeElapsed < scroll_LerpDuration; }

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<UI_RewardTrack>& t);

private:
    engine::Routine TestAfterAWhile();
    void SetContentY(float y);
    // A move of the content by `shift` (canvas units, up) cut to what keeps the area covered.
    float ClampedShift(float shift) const;
};

}  // namespace game
