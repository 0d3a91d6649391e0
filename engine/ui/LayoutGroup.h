#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// The base of the layout groups: arranges the element's active children (those with a
// rectangle) inside its rectangle less the padding, in their order under the parent. The
// layout pass calls Arrange before it places the children, and the group drives their
// anchors, position and size: it pins each child at the parent's top-left corner.
class LayoutGroup : public Behaviour {
public:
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
    // Fractions of the leftover room before the block, for the child alignment.
    float AlignX() const { return static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f; }
    float AlignY() const { return static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f; }
    Rect Inner(const Rect& r) const {
        return {r.x + padding.left, r.y + padding.bottom, r.width - padding.left - padding.right,
                r.height - padding.top - padding.bottom};
    }
};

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

// Puts children in cells of one size, row by row from the top-left. The number of columns
// comes from the constraint: a fixed count of columns, a fixed count of rows, or as many
// columns as fit the width (at least one).
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    int Columns(const Rect& container, int childCount) const;
    std::vector<Rect> Layout(const Rect& container, const std::vector<Vector2>& childSizes) const override;
    Vector2 Preferred(const Rect& container, const std::vector<Vector2>& childSizes) const override;
};

// Sizes its element to what its layout group needs (a scroll list's content grows with its
// items), on the axes chosen.
class ContentSizeFitter final : public Behaviour {
public:
    bool fitWidth = false;
    bool fitHeight = true;
    // Applies the preferred size of the layout group on the same object.
    void Fit(const Rect& parentRect);
};

// Fits its element to the screen's safe area (what a notch or rounded corners leave free).
class SafeArea final : public Behaviour {
public:
    void Fit(const Rect& safeAreaInCanvas, const Rect& canvasRect);
};

}  // namespace engine::ui
