#include "engine/ui/ContentSizeFitter.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& t) {
    t.Field("fitWidth", &ContentSizeFitter::fitWidth).Field("fitHeight", &ContentSizeFitter::fitHeight);
}

void ContentSizeFitter::Fit(const Rect& parentRect) {
    auto* rt = GetComponent<RectTransform>();
    auto* group = GetComponent<LayoutGroup>();
    if (rt == nullptr || group == nullptr || !group->enabled()) return;
    Rect current = RectTransform::Compute(parentRect, rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta,
                                          rt->anchoredPosition);
    Vector2 want = group->PreferredSize(current);
    // The size beyond the anchors' span that gives the wanted size.
    Vector2 span{(rt->anchorMax.x - rt->anchorMin.x) * parentRect.width, (rt->anchorMax.y - rt->anchorMin.y) * parentRect.height};
    if (fitWidth) rt->sizeDelta.x = want.x - span.x;
    if (fitHeight) rt->sizeDelta.y = want.y - span.y;
}

}  // namespace engine::ui
