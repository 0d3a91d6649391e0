#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    static void Describe(engine::TypeBuilder<Padding>& t);
};

// The base of the layout groups: arranges the element's active children (those with a
// rectangle) inside its rectangle less the padding, in their order under the parent. The
// layout pass calls Arrange before it places the children, and the group drives their
// anchors, position and size: it pins each child at the parent's top-left corner.
class LayoutGroup : public Behaviour {
public:
    static void Describe(engine::TypeBuilder<LayoutGroup>& t);

    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children for the group's rectangle (canvas units).
    void Arrange(const Rect& rect);
    // The size the group needs for its children (for a content size fitter).
    Vector2 PreferredSize(const Rect& rect) const;

    // The arithmetic: the children's rectangles inside a container, given their own sizes.
    virtual std::vector<Rect> Layout(const Rect& container, const std::vector<Vector2>& childSizes) const = 0;
    virtual Vector2 Preferred(const Rect& container, const std::vector<Vector2>& childSizes) const = 0;

protected:
    LayoutGroup() = default;
    std::vector<RectTransform*> Children() const;
    // A group that may give a child another size along its axis than the child's own (and
    // must give it back when there is room again) lays out from the sizes the children had
    // before the group changed them: a size set since (by content or code) counts as the own.
    virtual bool ResizesChildren() const { return false; }
    // Fractions of the leftover room before the block, for the child alignment.
    float AlignX() const { return static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f; }
    float AlignY() const { return static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f; }
    Rect Inner(const Rect& r) const {
        return {r.x + padding.left, r.y + padding.bottom, r.width - padding.left - padding.right,
                r.height - padding.top - padding.bottom};
    }

private:
    struct OwnSize {
        Ref<RectTransform> child;
        Vector2 own;     // the child's size before the group placed it
        Vector2 placed;  // the size the group gave it last
    };
    Transient<std::vector<OwnSize>> ownSizes_;
};

}  // namespace engine::ui
