/*
 * Sets the RectTransform's sizeDelta so that the element gets the size its content asks for. Fit
 * computes the present rectangle, asks an enabled layout group or else the Text for a size, and
 * writes just the chosen axes.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& t) {
    t.Field("fitWidth", &ContentSizeFitter::fitWidth).Field("fitHeight", &ContentSizeFitter::fitHeight);
}

void ContentSizeFitter::Fit(const Rect& parentRect) {
    auto* rt = GetComponent<RectTransform>();
    auto* group = GetComponent<LayoutGroup>();
    const bool byGroup = group != nullptr && group->enabled();
    // A disabled group counts as absent, so the text decides.
    const Text* text = byGroup ? nullptr : GetComponent<Text>();
    if (rt == nullptr || (!byGroup && text == nullptr)) return;
    Rect current = RectTransform::Compute(parentRect, rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta,
                                          rt->anchoredPosition);
    Vector2 want = byGroup ? group->PreferredSize(current)
                           : Vector2{fitWidth ? text->preferredWidth() : 0.0f, text->PreferredHeightAt(current.width)};
    // The size beyond the anchors' span that gives the wanted size.
    Vector2 span{(rt->anchorMax.x - rt->anchorMin.x) * parentRect.width, (rt->anchorMax.y - rt->anchorMin.y) * parentRect.height};
    // Anchors 0 to 1 in a parent 400 wide span 400, so a wanted width of 300 stores -100. With
    // both anchors at one point the span is 0 and 300 is stored.
    if (fitWidth) rt->sizeDelta.x = want.x - span.x;
    if (fitHeight) rt->sizeDelta.y = want.y - span.y;
}

}  // namespace engine::ui
