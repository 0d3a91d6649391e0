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
