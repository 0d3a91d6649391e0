#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Shared by the vertical and horizontal groups: a row of children along one axis.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    // When set, the group sizes the children across its axis to fill the inner width (a
    // vertical group) or height (a horizontal one); otherwise each keeps its own size.
    bool childControlCrossSize = true;

    std::vector<Rect> Layout(const Rect& container, const std::vector<Vector2>& childSizes) const override;
    Vector2 Preferred(const Rect& container, const std::vector<Vector2>& childSizes) const override;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

// Stacks children top to bottom.
class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

// Lines children up left to right.
class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace engine::ui
