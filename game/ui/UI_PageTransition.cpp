/*
 * Animates a page through one number, shown_, which Update moves towards target_ and Apply turns
 * into the sheet's position and the backdrop's alpha. Show and Hide set the target and Update
 * plays the rest, while HideNow skips the exit.
 */
#include "game/ui/UI_PageTransition.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
// Quick out of the gate, gentle at the end.
float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
}  // namespace

// Must run before the first Apply, which overwrites both values; capturing again in mid-slide
// would record a moved sheet as its resting place.
void UI_PageTransition::Capture() {
    // The places the designers gave are where the page comes to rest.
    if (captured_) return;
    if (engine::ui::RectTransform* sheet = Sheet.get()) restPosition_ = sheet->anchoredPosition;
    if (engine::ui::Image* backdrop = Backdrop.get()) backdropAlpha_ = backdrop->color.a;
    captured_ = true;
}

void UI_PageTransition::Show() {
    Capture();
    // Only a page that was off starts from zero; one caught during its exit turns back from where
    // it is.
    if (!gameObject()->activeSelf()) shown_ = 0.0f;
    target_ = 1.0f;
    gameObject()->SetActive(true);
    if (Duration <= 0.0f) shown_ = 1.0f;
    Apply();
}

void UI_PageTransition::Hide() {
    Capture();
    if (!gameObject()->activeSelf() || Duration <= 0.0f) {
        HideNow();
        return;
    }
    target_ = 0.0f;
}

void UI_PageTransition::HideNow() {
    Capture();
    target_ = 0.0f;
    shown_ = 0.0f;
    Apply();
    gameObject()->SetActive(false);
}

void UI_PageTransition::Update() {
    if (shown_ == target_) return;
    const float step = Duration > 0.0f ? world().time().unscaledDeltaTime / Duration : 1.0f;
    // The clamp makes shown_ land exactly on the target, which the equality tests here rely on. At
    // 0.15 seconds, a frame of 0.03 moves it by 0.2.
    shown_ = target_ > shown_ ? std::min(shown_ + step, target_) : std::max(shown_ - step, target_);
    Apply();
    if (shown_ == 0.0f && target_ == 0.0f) gameObject()->SetActive(false);
}

void UI_PageTransition::Apply() {
    const float t = EaseOut(shown_);
    // At shown_ 0.5 the eased value is 0.75, so a quarter of the offset remains: -40 of -160.
    if (engine::ui::RectTransform* sheet = Sheet.get()) sheet->anchoredPosition = restPosition_ + SlideOffset * (1.0f - t);
    if (engine::ui::Image* backdrop = Backdrop.get()) backdrop->color = backdrop->color.WithAlpha(backdropAlpha_ * t);
}

void UI_PageTransition::SetShown(engine::GameObject* page, bool shown, bool animated) {
    if (page == nullptr) return;
    UI_PageTransition* t = page->GetComponent<UI_PageTransition>();
    if (t == nullptr) page->SetActive(shown);
    else if (shown) t->Show();
    else if (animated) t->Hide();
    else t->HideNow();
}

void UI_PageTransition::Describe(engine::TypeBuilder<UI_PageTransition>& t) {
    t.Field("Sheet", &UI_PageTransition::Sheet)
        .Field("Backdrop", &UI_PageTransition::Backdrop)
        .Field("Duration", &UI_PageTransition::Duration).Range(engine::ranges::kSeconds)
        .Field("SlideOffset", &UI_PageTransition::SlideOffset);
}

}  // namespace game
