/*
 * Places children in equal cells, row by row. Layout and Preferred take the same steps: Columns
 * settles the column count, the row count follows from the number of children, and CellSize may
 * shrink the cell. Layout then aligns the whole block within the padding, while Preferred adds the
 * padding to the block's size. The two have to stay in step, or the size asked for would not match
 * the cells placed.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/content/TypeBuilder.h"
#include <algorithm>
#include <cmath>

namespace engine::ui {

WIGHTMOOR_ENUM(GridLayoutGroup::Constraint, Flexible, FixedColumnCount, FixedRowCount)

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& t) {
    t.Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount).Range(1, 1000)
        .Field("shrinkCellsToFit", &GridLayoutGroup::shrinkCellsToFit);
}

// Padding and gaps keep their size; only the cells shrink. Four columns of 100 with gaps of 10 in
// an unpadded width of 330 leave 300 for 400, so the factor is 0.75, unless the height asks for
// less. The clamp stops cells from growing and turns negative room into size 0.
Vector2 GridLayoutGroup::CellSize(const Rect& container, int cols, int rows) const {
    if (!shrinkCellsToFit || constraint == Constraint::Flexible || cols < 1 || rows < 1 || cellSize.x <= 0 ||
        cellSize.y <= 0) {
        return cellSize;
    }
    const float across = container.width - padding.left - padding.right - spacing.x * static_cast<float>(cols - 1);
    const float down = container.height - padding.top - padding.bottom - spacing.y * static_cast<float>(rows - 1);
    const float k = std::clamp(std::min(across / (static_cast<float>(cols) * cellSize.x),
                                        down / (static_cast<float>(rows) * cellSize.y)), 0.0f, 1.0f);
    return {cellSize.x * k, cellSize.y * k};
}

int GridLayoutGroup::Columns(const Rect& container, int count) const {
    int cols;
    switch (constraint) {
        case Constraint::FixedColumnCount:
            // Code can set a count outside the range described for content, so 0 or less is taken
            // as 1.
            cols = std::max(1, constraintCount);
            break;
        case Constraint::FixedRowCount: {
            int rows = std::max(1, constraintCount);
            // Rounds up, so 7 children in 3 rows need 3 columns.
            cols = std::max(1, (count + rows - 1) / rows);
            break;
        }
        default: {
            float inner = container.width - padding.left - padding.right;
            float step = cellSize.x + spacing.x;
            // n cells have n - 1 gaps, so adding one gap to the width makes it a plain division:
            // 320 wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small term keeps
            // a quotient rounded to just under 3 from losing a column.
            cols = step > 0 ? static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f)) : 1;
            cols = std::max(1, cols);
            break;
        }
    }
    return cols;
}

// Only the number of children matters; their own sizes are not read.
std::vector<Rect> GridLayoutGroup::Layout(const Rect& container, const std::vector<Vector2>& sizes) const {
    const int n = static_cast<int>(sizes.size());
    std::vector<Rect> out;
    if (n == 0) return out;
    // Columns without a child are not counted, so two children in a five-column grid are aligned
    // as a block two cells wide.
    const int cols = std::min(Columns(container, n), n);
    const int rows = (n + cols - 1) / cols;
    const Rect in = Inner(container);
    const Vector2 cell = CellSize(container, cols, rows);
    const float blockW = static_cast<float>(cols) * cell.x + static_cast<float>(cols - 1) * spacing.x;
    const float blockH = static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * spacing.y;
    const float left = in.x + (in.width - blockW) * AlignX();
    // This is the block's top edge, as y runs up. AlignY 0 puts it at the top of the inner area,
    // and 1 rests the block on the bottom.
    const float top = in.yMax() - (in.height - blockH) * AlignY();
    for (int i = 0; i < n; ++i) {
        int c = i % cols, r = i / cols;
        // A rectangle's y is its bottom edge, hence the extra cell.y. With 3 columns, child 4
        // lands in column 1, row 1.
        out.push_back({left + static_cast<float>(c) * (cell.x + spacing.x),
                       top - static_cast<float>(r) * (cell.y + spacing.y) - cell.y, cell.x, cell.y});
    }
    return out;
}

Vector2 GridLayoutGroup::Preferred(const Rect& container, const std::vector<Vector2>& sizes) const {
    const int n = static_cast<int>(sizes.size());
    // Without children the column count below would be 0 and the row count would divide by it.
    if (n == 0) return {padding.left + padding.right, padding.top + padding.bottom};
    const int cols = std::min(Columns(container, n), n);
    const int rows = (n + cols - 1) / cols;
    const Vector2 cell = CellSize(container, cols, rows);
    return {static_cast<float>(cols) * cell.x + static_cast<float>(cols - 1) * spacing.x + padding.left + padding.right,
            static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * spacing.y + padding.top + padding.bottom};
}

}  // namespace engine::ui
