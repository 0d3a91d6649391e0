#pragma once

#include "engine/content/Describe.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Puts children in cells of one size, row by row from the top-left. The number of columns
// comes from the constraint: a fixed count of columns, a fixed count of rows, or as many
// columns as fit the width (at least one).
class GridLayoutGroup final : public LayoutGroup {
public:
    static void Describe(engine::TypeBuilder<GridLayoutGroup>& t);

    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    // With a fixed column or row count: when the cells take more room than the group has,
    // across or down, every cell is made smaller by the same share (keeping its shape), so the
    // grid fits inside.
    bool shrinkCellsToFit = false;

    int Columns(const Rect& container, int childCount) const;
    // The cells' size in a container with that many columns and rows.
    Vector2 CellSize(const Rect& container, int columns, int rows) const;
    std::vector<Rect> Layout(const Rect& container, const std::vector<Vector2>& childSizes) const override;
    Vector2 Preferred(const Rect& container, const std::vector<Vector2>& childSizes) const override;
};

}  // namespace engine::ui
