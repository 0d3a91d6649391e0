#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform()->children()) {
        GameObject* go = t->gameObject();
        if (!go->activeSelf() || go->IsDestroyed()) continue;
        if (auto* rt = go->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::Arrange(const Rect& rect) {
    std::vector<RectTransform*> kids = Children();
    std::vector<Vector2> sizes;
    sizes.reserve(kids.size());
    for (RectTransform* k : kids) sizes.push_back(k->sizeDelta);
    std::vector<Rect> placed = Layout(rect, sizes);
    for (size_t i = 0; i < kids.size() && i < placed.size(); ++i) {
        RectTransform* k = kids[i];
        const Rect& r = placed[i];
        // Pinned at the parent's top-left: the child's fields keep telling where it is.
        k->anchorMin = k->anchorMax = {0, 1};
        k->sizeDelta = r.size();
        k->anchoredPosition = {r.x - rect.x + k->pivot.x * r.width, r.y - rect.yMax() + k->pivot.y * r.height};
    }
}

Vector2 LayoutGroup::PreferredSize(const Rect& rect) const {
    std::vector<Vector2> sizes;
    for (RectTransform* k : Children()) sizes.push_back(k->sizeDelta);
    return Preferred(rect, sizes);
}

std::vector<Rect> LinearLayoutGroup::Layout(const Rect& container, const std::vector<Vector2>& sizes) const {
    const Rect in = Inner(container);
    const size_t n = sizes.size();
    std::vector<Rect> out;
    out.reserve(n);
    float total = 0;
    for (const Vector2& s : sizes) total += vertical_ ? s.y : s.x;
    if (n > 1) total += spacing * static_cast<float>(n - 1);
    if (vertical_) {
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
        float w = childControlCrossSize ? container.width - padding.left - padding.right : across;
        return {w + padding.left + padding.right, along + padding.top + padding.bottom};
    }
    float h = childControlCrossSize ? container.height - padding.top - padding.bottom : across;
    return {along + padding.left + padding.right, h + padding.top + padding.bottom};
}

int GridLayoutGroup::Columns(const Rect& container, int count) const {
    int cols;
    switch (constraint) {
        case Constraint::FixedColumnCount:
            cols = std::max(1, constraintCount);
            break;
        case Constraint::FixedRowCount: {
            int rows = std::max(1, constraintCount);
            cols = std::max(1, (count + rows - 1) / rows);
            break;
        }
        default: {
            float inner = container.width - padding.left - padding.right;
            float step = cellSize.x + spacing.x;
            cols = step > 0 ? static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f)) : 1;
            cols = std::max(1, cols);
            break;
        }
    }
    return cols;
}

std::vector<Rect> GridLayoutGroup::Layout(const Rect& container, const std::vector<Vector2>& sizes) const {
    const int n = static_cast<int>(sizes.size());
    std::vector<Rect> out;
    if (n == 0) return out;
    const int cols = std::min(Columns(container, n), n);
    const int rows = (n + cols - 1) / cols;
    const Rect in = Inner(container);
    const float blockW = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
    const float blockH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    const float left = in.x + (in.width - blockW) * AlignX();
    const float top = in.yMax() - (in.height - blockH) * AlignY();
    for (int i = 0; i < n; ++i) {
        int c = i % cols, r = i / cols;
        out.push_back({left + static_cast<float>(c) * (cellSize.x + spacing.x),
                       top - static_cast<float>(r) * (cellSize.y + spacing.y) - cellSize.y, cellSize.x, cellSize.y});
    }
    return out;
}

Vector2 GridLayoutGroup::Preferred(const Rect& container, const std::vector<Vector2>& sizes) const {
    const int n = static_cast<int>(sizes.size());
    if (n == 0) return {padding.left + padding.right, padding.top + padding.bottom};
    const int cols = std::min(Columns(container, n), n);
    const int rows = (n + cols - 1) / cols;
    return {static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x + padding.left + padding.right,
            static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y + padding.top + padding.bottom};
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

void SafeArea::Fit(const Rect& safe, const Rect& canvas) {
    auto* rt = GetComponent<RectTransform>();
    if (rt == nullptr || canvas.width <= 0 || canvas.height <= 0) return;
    rt->anchorMin = {(safe.x - canvas.x) / canvas.width, (safe.y - canvas.y) / canvas.height};
    rt->anchorMax = {(safe.xMax() - canvas.x) / canvas.width, (safe.yMax() - canvas.y) / canvas.height};
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
}

}  // namespace engine::ui
