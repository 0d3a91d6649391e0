#pragma once

#include "engine/content/Describe.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Shared by the vertical and horizontal groups: a row of children along one axis.
class LinearLayoutGroup : public LayoutGroup {
public:
    static void Describe(engine::TypeBuilder<LinearLayoutGroup>& t);

    float spacing = 0.0f;
    // When set, the group sizes the children across its axis to fill the inner width (a
    // vertical group) or height (a horizontal one); otherwise each keeps its own size.
    bool childControlCrossSize = true;
    // When set and the children (with the spacing) are longer than the inner length, each is
    // made shorter along the axis by the same share, so the row fits (a row of buttons at a
    // larger interface scale); they keep their own sizes when there is room.
    bool shrinkChildrenToFit = false;

    std::vector<Rect> Layout(const Rect& container, const std::vector<Vector2>& childSizes) const override;
    Vector2 Preferred(const Rect& container, const std::vector<Vector2>& childSizes) const override;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}
    bool ResizesChildren() const override { return shrinkChildrenToFit; }

private:
    bool vertical_;
};

// Stacks children top to bottom.
class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    static void Describe(engine::TypeBuilder<VerticalLayoutGroup>& t);

    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

// Lines children up left to right.
class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    static void Describe(engine::TypeBuilder<HorizontalLayoutGroup>& t);

    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace engine::ui
