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

    int Columns(const Rect& container, int childCount) const;
    std::vector<Rect> Layout(const Rect& container, const std::vector<Vector2>& childSizes) const override;
    Vector2 Preferred(const Rect& container, const std::vector<Vector2>& childSizes) const override;
};

}  // namespace engine::ui
