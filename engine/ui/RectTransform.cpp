/*
 * Turns anchors, pivot, size and offset into a rectangle inside the parent's, and holds the result
 * of the last layout. Compute is plain arithmetic on its arguments. Stretch and Pin only set the
 * fields meant for it, so canvasRect and screenRect stay as they were until SetComputed is called.
 */
#include "engine/ui/RectTransform.h"

#include "engine/content/TypeBuilder.h"

namespace engine::ui {

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition);
}

Rect RectTransform::Compute(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                            Vector2 sizeDelta, Vector2 anchoredPosition, Vector2 scale) {
    Vector2 a0{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vector2 a1{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    Vector2 size = (a1 - a0) + sizeDelta;
    // The pivot lands at the anchors' reference point (the pivot fraction across their span)
    // moved by anchoredPosition.
    Vector2 pivotPos{a0.x + (a1.x - a0.x) * pivot.x + anchoredPosition.x,
                     a0.y + (a1.y - a0.y) * pivot.y + anchoredPosition.y};
    // Scaling after the pivot is placed keeps that point fixed while the edges move around it.
    Vector2 scaled{size.x * scale.x, size.y * scale.y};
    return {pivotPos.x - scaled.x * pivot.x, pivotPos.y - scaled.y * pivot.y, scaled.x, scaled.y};
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Margins of 10 left and 30 right in a parent 200 wide give size 200 - 40 = 160 and offset
    // -10, so the element runs from 10 to 170. The offset formula relies on the centred pivot set
    // above.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) / 2.0f, (bottom - top) / 2.0f};
}

void RectTransform::Pin(Vector2 anchorAndPivot, Vector2 size, Vector2 position) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
    sizeDelta = size;
    anchoredPosition = position;
}

void RectTransform::SetComputed(const Rect& canvas, float scale) {
    computed_->canvas = canvas;
    computed_->screen = {canvas.x * scale, canvas.y * scale, canvas.width * scale, canvas.height * scale};
}

}  // namespace engine::ui
