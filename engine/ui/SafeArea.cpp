/*
 * Turns the safe rectangle into anchor fractions of the canvas, so the element covers it when its
 * parent fills the canvas.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void SafeArea::Fit(const Rect& safe, const Rect& canvas) {
    auto* rt = GetComponent<RectTransform>();
    // The canvas sizes are divisors below; an empty canvas leaves the anchors unchanged.
    if (rt == nullptr || canvas.width <= 0 || canvas.height <= 0) return;
    rt->anchorMin = {(safe.x - canvas.x) / canvas.width, (safe.y - canvas.y) / canvas.height};
    rt->anchorMax = {(safe.xMax() - canvas.x) / canvas.width, (safe.yMax() - canvas.y) / canvas.height};
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
}

}  // namespace engine::ui
