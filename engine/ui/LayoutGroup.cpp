/*
 * Collects the children that take part, asks the derived group's Layout for their rectangles, and
 * writes these into the children's anchors, size and position. The result overwrites sizeDelta,
 * which is also the input, so a group that resizes children keeps a record for each of the size it
 * had before and the size last given. Arrange brings these records up to date before it calls
 * Layout.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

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
    std::vector<OwnSize>& own = *ownSizes_;
    std::vector<OwnSize*> records(kids.size(), nullptr);
    if (ResizesChildren()) {
        std::erase_if(own, [](const OwnSize& o) { return !o.child; });
        // At most one record per child is added below, so this room keeps push_back from
        // reallocating, which would leave the pointers in records dangling.
        own.reserve(own.size() + kids.size());  // the records below are pointed at
        for (size_t i = 0; i < kids.size(); ++i) {
            auto it = std::find_if(own.begin(), own.end(), [&](const OwnSize& o) { return o.child.get() == kids[i]; });
            // A child of own width 100 shrunk to 80 comes back with sizeDelta 80, equal to placed,
            // so 100 stays its own; a 120 set in between differs and replaces it.
            if (it == own.end()) {
                own.push_back({kids[i], kids[i]->sizeDelta, kids[i]->sizeDelta});
                it = own.end() - 1;
            } else if (kids[i]->sizeDelta != it->placed) {
                it->own = kids[i]->sizeDelta;  // resized since: its own size now
            }
            records[i] = &*it;
        }
    }
    for (size_t i = 0; i < kids.size(); ++i) sizes.push_back(records[i] != nullptr ? records[i]->own : kids[i]->sizeDelta);
    std::vector<Rect> placed = Layout(rect, sizes);
    for (size_t i = 0; i < kids.size() && i < placed.size(); ++i) {
        RectTransform* k = kids[i];
        const Rect& r = placed[i];
        if (records[i] != nullptr) records[i]->placed = r.size();
        // Pinned at the parent's top-left: the child's fields keep telling where it is.
        k->anchorMin = k->anchorMax = {0, 1};
        k->sizeDelta = r.size();
        // y points up, so offsets from the top edge are negative: with the parent's top at 200, a
        // child at y 150, 50 high, pivot 0.5, gets 150 - 200 + 25 = -25.
        k->anchoredPosition = {r.x - rect.x + k->pivot.x * r.width, r.y - rect.yMax() + k->pivot.y * r.height};
    }
}

Vector2 LayoutGroup::PreferredSize(const Rect& rect) const {
    std::vector<Vector2> sizes;
    for (RectTransform* k : Children()) sizes.push_back(k->sizeDelta);
    return Preferred(rect, sizes);
}

}  // namespace engine::ui
