#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Transient.h"
#include "engine/core/Vector2.h"

namespace engine::ui {

// The rectangle of an interface element, placed in its parent's rectangle. Units are canvas
// units (the reference resolution's pixels); y points up.
//   anchorMin/anchorMax: where the element's corners are pinned, as fractions of the parent
//     (equal anchors pin a point; different ones stretch with the parent);
//   sizeDelta: the size beyond the anchors' span (the plain size when the anchors meet);
//   pivot: the point of the element (fractions of its size) that anchoredPosition places,
//     measured from the anchors' reference point, and about which it scales.
// The element's transform scale (x, y) scales the rectangle about the pivot.
class RectTransform final : public Component {
public:
    static void Describe(engine::TypeBuilder<RectTransform>& t);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchoredPosition{0.0f, 0.0f};

    // The rectangle for a parent's rectangle (the arithmetic of the layout, on its own).
    static Rect Compute(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                        Vector2 anchoredPosition, Vector2 scale = {1, 1});

    // Shorthands for common placements.
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Stretch over the whole parent, inset by the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // A fixed size pinned at one anchor point of the parent, with the pivot there too.
    void Pin(Vector2 anchorAndPivot, Vector2 size, Vector2 position = {0, 0});

    // Where the last layout pass put the element: in canvas units from the canvas's
    // bottom-left corner, and in screen pixels. Zero before the element's first layout.
    Rect canvasRect() const { return computed_->canvas; }
    Rect screenRect() const { return computed_->screen; }
    // The size in canvas units (what rect().size reads in other engines).
    Vector2 size() const { return computed_->canvas.size(); }

    // Called by the layout pass.
    void SetComputed(const Rect& canvas, float scale);

private:
    struct Computed {
        Rect canvas;
        Rect screen;
    };
    Transient<Computed> computed_;
};

}  // namespace engine::ui
