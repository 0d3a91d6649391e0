#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Scrolls a content rectangle inside a viewport by dragging (a press that moves further than
// the drag threshold: a press that stays put still clicks the button under it) and by the
// mouse wheel. The content is kept within the viewport: a short content sits at the top (or
// left), a long one never shows a gap. After a drag it glides on and slows down (inertia).
// Scrolling runs on real time, so it works while the game is paused.
class ScrollRect final : public Behaviour {
public:
    static void Describe(engine::TypeBuilder<ScrollRect>& t);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: this element's own rectangle
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 60.0f;  // canvas units per wheel step
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second of gliding
    Event<Vector2> OnValueChanged;

    void OnEnable() override;
    void OnDisable() override;

    // Scroll position: 0 (bottom / left) to 1 (top / right); 1 on the vertical axis at the top.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);

    // Called by the interface system.
    void BeginDrag();
    void Drag(Vector2 screenDelta, float scale, float unscaledDelta);
    void EndDrag();
    void Wheel(Vector2 steps);
    // The glide after a drag: the velocity is in canvas units already, so no scale is needed.
    void Glide(float unscaledDelta);
    bool dragging() const { return motion_->dragging; }
    // Moves the content back inside the viewport; true when it moved (the layout reruns).
    bool Clamp();
    RectTransform* viewRect() const;

private:
    void Move(Vector2 canvasDelta);
    struct Motion {
        bool dragging = false;
        Vector2 velocity;  // canvas units per second
    };
    Transient<Motion> motion_;
};

}  // namespace engine::ui
