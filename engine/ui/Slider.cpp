/*
 * Keeps a value from 0 to 1 and shows it through the anchors of the fill and the handle. A press
 * or drag goes through ValueAt to SetValue, which clamps, stores, updates the visuals and then
 * notifies. Writing the value field directly does none of this, and the bar follows at the next
 * UpdateVisuals.
 */
#include "engine/ui/Slider.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"

namespace engine::ui {

WIGHTMOOR_ENUM(Slider::Direction, LeftToRight, BottomToTop)

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Base<Selectable>()
        .Field("value", &Slider::value)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::OnValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float v) {
    v = Mathf::Clamp01(v);
    if (v == value) return;
    // Stored before the event fires, so a listener reads the new value, and one that sets the same
    // value again stops at the test above.
    value = v;
    UpdateVisuals();
    OnValueChanged.Invoke(v);
}

void Slider::SetValueWithoutNotify(float v) {
    value = Mathf::Clamp01(v);
    UpdateVisuals();
}

float Slider::ValueAt(Vector2 screen) const {
    // The fill's parent spans the bar's travel; without a fill, the slider's own rectangle.
    RectTransform* area = GetComponent<RectTransform>();
    // The fill itself cannot serve as the scale, since its own length follows the value.
    if (RectTransform* f = fillRect.get()) {
        if (Transform* p = f->transform()->parent()) {
            if (auto* pr = p->gameObject()->GetComponent<RectTransform>()) area = pr;
        }
    }
    if (area == nullptr) return value;
    Rect r = area->screenRect();
    // For a bar starting at x = 100 and 200 wide, a pointer at 150 gives 0.25. A bar without
    // length keeps the current value.
    if (direction == Direction::LeftToRight) return r.width > 0 ? Mathf::Clamp01((screen.x - r.x) / r.width) : value;
    return r.height > 0 ? Mathf::Clamp01((screen.y - r.y) / r.height) : value;
}

void Slider::PointerDown(Vector2 screen) {
    if (interactable) SetValue(ValueAt(screen));
}

void Slider::PointerDrag(Vector2 screen) {
    if (interactable) SetValue(ValueAt(screen));
}

void Slider::UpdateVisuals() {
    const bool h = direction == Direction::LeftToRight;
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin = {0, 0};
        f->anchorMax = h ? Vector2{value, 1} : Vector2{1, value};
    }
    if (RectTransform* hr = handleRect.get()) {
        if (h) {
            // Both anchors meet at the value on this axis, so the handle keeps its own width there
            // and stretches with the parent's height.
            hr->anchorMin = {value, 0};
            hr->anchorMax = {value, 1};
        } else {
            hr->anchorMin = {0, value};
            hr->anchorMax = {1, value};
        }
    }
}

}  // namespace engine::ui
