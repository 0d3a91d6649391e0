/*
 * Computes the rectangles for a line of children along one axis, and the size such a line needs.
 * Layout takes off the padding, adds up the lengths, shrinks them if asked, then places one child
 * after another from the aligned start. Neither method touches the children: LayoutGroup supplies
 * the sizes and applies the rectangles.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include "engine/content/TypeBuilder.h"
#include <algorithm>

namespace engine::ui {

void LinearLayoutGroup::Describe(TypeBuilder<LinearLayoutGroup>& t) {
    t.Base<LayoutGroup>()
        .Field("spacing", &LinearLayoutGroup::spacing)
        .Field("childControlCrossSize", &LinearLayoutGroup::childControlCrossSize)
        .Field("shrinkChildrenToFit", &LinearLayoutGroup::shrinkChildrenToFit);
}
void VerticalLayoutGroup::Describe(TypeBuilder<VerticalLayoutGroup>& t) { t.Base<LinearLayoutGroup>(); }
void HorizontalLayoutGroup::Describe(TypeBuilder<HorizontalLayoutGroup>& t) { t.Base<LinearLayoutGroup>(); }

std::vector<Rect> LinearLayoutGroup::Layout(const Rect& container, const std::vector<Vector2>& childSizes) const {
    const Rect in = Inner(container);
    const size_t n = childSizes.size();
    std::vector<Rect> out;
    out.reserve(n);
    float along = 0;
    for (const Vector2& s : childSizes) along += vertical_ ? s.y : s.x;
    const float gaps = n > 1 ? spacing * static_cast<float>(n - 1) : 0.0f;
    const float room = (vertical_ ? in.height : in.width) - gaps;
    std::vector<Vector2> sizes = childSizes;
    // Spacing is not scaled: an inner width of 170, two children of 100 and spacing 10 leave room
    // 160, so k is 0.8 and each becomes 80. Gaps longer than the inner length give k = 0, and
    // testing along > 0 avoids a division by zero.
    if (shrinkChildrenToFit && along > room && along > 0) {
        const float k = std::max(room, 0.0f) / along;
        for (Vector2& s : sizes) (vertical_ ? s.y : s.x) *= k;
        along = std::max(room, 0.0f);
    }
    const float total = along + gaps;
    if (vertical_) {
        // The walk goes down from the top: inner height 200 with its top at 200, total 120 and
        // AlignY 0.5 start it at 160. When the total is too long the leftover is negative, and the
        // alignment splits the overflow instead.
        float y = in.yMax() - (in.height - total) * AlignY();
        for (const Vector2& s : sizes) {
            float w = childControlCrossSize ? in.width : s.x;
            float x = in.x + (in.width - w) * AlignX();
            out.push_back({x, y - s.y, w, s.y});
            y -= s.y + spacing;
        }
    } else {
        float x = in.x + (in.width - total) * AlignX();
        for (const Vector2& s : sizes) {
            float h = childControlCrossSize ? in.height : s.y;
            float y = in.yMax() - h - (in.height - h) * AlignY();
            out.push_back({x, y, s.x, h});
            x += s.x + spacing;
        }
    }
    return out;
}

Vector2 LinearLayoutGroup::Preferred(const Rect& container, const std::vector<Vector2>& sizes) const {
    float along = 0, across = 0;
    for (const Vector2& s : sizes) {
        along += vertical_ ? s.y : s.x;
        across = std::max(across, vertical_ ? s.x : s.y);
    }
    if (sizes.size() > 1) along += spacing * static_cast<float>(sizes.size() - 1);
    if (vertical_) {
        // Children that fill the width ask for none of their own, so the container's width comes
        // back unchanged once the padding is added again.
        float w = childControlCrossSize ? container.width - padding.left - padding.right : across;
        return {w + padding.left + padding.right, along + padding.top + padding.bottom};
    }
    float h = childControlCrossSize ? container.height - padding.top - padding.bottom : across;
    return {along + padding.left + padding.right, h + padding.top + padding.bottom};
}

}  // namespace engine::ui
