#pragma once

#include "engine/content/Describe.h"
#include "engine/content/PersistentEvent.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A bar with a value from 0 to 1: fillRect's far edge and handleRect's anchors follow the
// value. Pressing on it sets the value from the pointer and dragging moves it (when
// interactable); as a plain bar (a health bar) it is set from code. OnValueChanged fires when
// the value changes.
class Slider final : public Selectable {
public:
    static void Describe(engine::TypeBuilder<Slider>& t);

    enum class Direction { LeftToRight, BottomToTop };

    float value = 0.0f;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    PersistentEvent<float> OnValueChanged;  // "onValueChanged" in content

    // Clamps into 0..1; notifies when the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value a screen point stands for along the bar (0..1).
    float ValueAt(Vector2 screen) const;

    void PointerDown(Vector2 screen) override;
    void PointerDrag(Vector2 screen) override;
    // Points the fill and handle at the value (the layout pass calls this).
    void UpdateVisuals();
};

}  // namespace engine::ui
