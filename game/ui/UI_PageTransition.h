#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace game {

// A pop-up page's brief entrance and exit: the backdrop fades in while the sheet slides from
// SlideOffset to its place, and the reverse on the way out, after which the page switches
// itself off. Real time, as pages open while the battle is paused.
class UI_PageTransition : public engine::Behaviour {
public:
    engine::Ref<engine::ui::RectTransform> Sheet;  // slides
    engine::Ref<engine::ui::Image> Backdrop;       // fades to its own alpha
    float Duration = 0.15f;                        // seconds each way
    engine::Vector2 SlideOffset{0.0f, -160.0f};    // where the sheet comes from

    // Switches the page on and plays the entrance (from wherever an exit had got to).
    void Show();
    // Plays the exit, then switches the page off; at once when it is off already.
    void Hide();
    // Off at once, without the exit.
    void HideNow();
    // 0 off, 1 fully shown.
    float shown() const { return shown_; }
    bool hiding() const { return target_ == 0.0f; }

    void Update() override;

    static void Describe(engine::TypeBuilder<UI_PageTransition>& t);

    // Shows or hides a page, through its transition when it has one; `animated` false hides at
    // once. Nothing without a page.
    static void SetShown(engine::GameObject* page, bool shown, bool animated = true);

private:
    void Capture();
    void Apply();

    engine::Vector2 restPosition_{};
    float backdropAlpha_ = 1.0f;
    float shown_ = 0.0f;
    float target_ = 0.0f;
    bool captured_ = false;
};

}  // namespace game
