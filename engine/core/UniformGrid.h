#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

// The core of the engine's uniform grids (the physics broad phase, the steering's neighbour
// search): a window of columns by rows of equal cells laid over the plane, and a counting sort
// that puts their users' entries in cell order, row after row, so that a run of cells along a row
// is one run of memory. It keeps the cells' starts; the entries are the users' own arrays,
// written at the places Place gives.
//
// A build: SetCellSize, Span (the window), BeginCounting, Count every entry's cell (an entry may
// go in several), EndCounting, then Place every entry in the same order, and EndPlacing. Entries
// of one cell keep the order they were placed in.
class UniformGrid {
public:
    // A cell's width (along columns, x) and height (along rows, y), in world units; both positive.
    void SetCellSize(float width, float height);
    float cellWidth() const { return width_; }
    float cellHeight() const { return height_; }
    float inverseWidth() const { return invWidth_; }
    float inverseHeight() const { return invHeight_; }

    // Lays the cells over the box from lo to hi (both corners included). When that takes more
    // than `budget` cells (a few entries far away would make the grid huge), a window of at most
    // budget cells centred on centre() instead; centre is called only then.
    template <class Centre>
    void Span(Vector2 lo, Vector2 hi, size_t budget, Centre&& centre) {
        if (!SpanWhole(lo, hi, budget)) SpanWindow(centre(), budget);
    }
    // No cells: every span and run is empty.
    void Clear();
    int cols() const { return cols_; }
    int rows() const { return rows_; }
    bool empty() const { return cols_ == 0; }
    size_t cellCount() const { return static_cast<size_t>(cols_) * static_cast<size_t>(rows_); }
    // The corner of cell (0, 0).
    Vector2 origin() const { return origin_; }

    // A coordinate in cells before rounding down (the column of x, the row of y). Inside the
    // window exactly when it is in [0, cols) or [0, rows) (NaN and infinities are not), and there
    // truncating it rounds it down.
    float ColumnOf(float x) const { return (x - origin_.x) * invWidth_; }
    float RowOf(float y) const { return (y - origin_.y) * invHeight_; }
    // The column or row of a coordinate with everything outside the window in its border cells
    // (NaN in the first).
    int ClampedColumn(float x) const { return Clamped(ColumnOf(x), cols_); }
    int ClampedRow(float y) const { return Clamped(RowOf(y), rows_); }
    // The columns or rows that the interval [lo, hi] reaches, clamped to the window; false when
    // none (also when either end is NaN).
    bool ColumnSpan(float lo, float hi, int& first, int& last) const {
        return SpanOf(ColumnOf(lo), ColumnOf(hi), cols_, first, last);
    }
    bool RowSpan(float lo, float hi, int& first, int& last) const {
        return SpanOf(RowOf(lo), RowOf(hi), rows_, first, last);
    }
    size_t CellAt(int col, int row) const {
        return static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col);
    }

    // The counting sort.
    void BeginCounting();
    void Count(size_t cell) { ++start_[cell + 1]; }
    // Returns how many entries were counted.
    uint32_t EndCounting();
    // The place of the next entry of a cell.
    uint32_t Place(size_t cell) { return start_[cell]++; }
    void EndPlacing();

    // The entries of the cells from firstCol to lastCol of a row are [RunBegin, RunEnd).
    uint32_t RunBegin(int row, int firstCol) const { return start_[CellAt(firstCol, row)]; }
    uint32_t RunEnd(int row, int lastCol) const { return start_[CellAt(lastCol, row) + 1]; }
    // The first entry of every cell (cellCount() + 1 of them), for loops that keep it in a local.
    const uint32_t* cellStarts() const { return start_.data(); }

    // The median of the finite values (it reorders them); 0 when there is none.
    static float MedianOf(std::vector<float>& values);

private:
    bool SpanWhole(Vector2 lo, Vector2 hi, size_t budget);
    void SpanWindow(Vector2 centre, size_t budget);
    static int Clamped(float f, int count) {
        if (!(f >= 0.0f)) return 0;
        return f >= static_cast<float>(count) ? count - 1 : static_cast<int>(f);
    }
    static bool SpanOf(float a, float b, int count, int& first, int& last) {
        // Not rounded: rounding would change none of these comparisons (count is whole), and
        // where a cell number is taken the value is not negative, so truncating rounds it down.
        const float n = static_cast<float>(count);
        if (!(b >= 0.0f) || !(a < n) || !(a <= b)) return false;
        first = a < 0.0f ? 0 : static_cast<int>(a);
        last = b >= n ? count - 1 : static_cast<int>(b);
        return true;
    }

    float width_ = 1.0f, height_ = 1.0f;
    float invWidth_ = 1.0f, invHeight_ = 1.0f;
    Vector2 origin_;
    int cols_ = 0;
    int rows_ = 0;
    double wantCols_ = 0.0, wantRows_ = 0.0;  // the whole span, while Span works
    std::vector<uint32_t> start_{0};  // cellCount() + 1 offsets into the entries
};

}  // namespace engine
