#include "engine/ui/LayoutGroup.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Padding::Describe(TypeBuilder<Padding>& t) {
    t.Field("left", &Padding::left).Field("right", &Padding::right).Field("top", &Padding::top).Field("bottom", &Padding::bottom);
}

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& t) {
    t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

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

}  // namespace engine::ui
