/*
 * Sizes the grid's window and runs the counting sort behind it, with start_ as the shared state.
 * Counts become cell starts, placing advances them, and EndPlacing restores them, so the steps
 * must run in that order.
 */
#include "engine/core/UniformGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UniformGrid::SetCellSize(float width, float height) {
    width_ = width;
    height_ = height;
    invWidth_ = 1.0f / width;
    invHeight_ = 1.0f / height;
}

void UniformGrid::Clear() {
    cols_ = rows_ = 0;
    start_.assign(1, 0);
}

bool UniformGrid::SpanWhole(Vector2 lo, Vector2 hi, size_t budget) {
    // In double: a far entry can make the counts too large for an int.
    wantCols_ = std::floor((static_cast<double>(hi.x) - lo.x) * invWidth_) + 1.0;
    wantRows_ = std::floor((static_cast<double>(hi.y) - lo.y) * invHeight_) + 1.0;
    origin_ = lo;
    const bool fits = wantCols_ * wantRows_ <= static_cast<double>(budget);
    if (fits) {
        cols_ = static_cast<int>(wantCols_);
        rows_ = static_cast<int>(wantRows_);
    }
    return fits;
}

void UniformGrid::SpanWindow(Vector2 centre, size_t budget) {
    // The columns are capped first, then the rows take what the budget leaves: 100 cells for a
    // wanted 4 by 1000 gives 4 by 25.
    const double side = std::floor(std::sqrt(static_cast<double>(budget)));
    const double cols = std::min(wantCols_, side);
    const double rows = std::min(wantRows_, std::floor(static_cast<double>(budget) / cols));
    origin_ = {centre.x - static_cast<float>(cols * 0.5) * width_, centre.y - static_cast<float>(rows * 0.5) * height_};
    cols_ = static_cast<int>(cols);
    rows_ = static_cast<int>(rows);
}

void UniformGrid::BeginCounting() { start_.assign(cellCount() + 1, 0); }

uint32_t UniformGrid::EndCounting() {
    const size_t cells = cellCount();
    // Count wrote one slot ahead, so a running sum gives the starts: counts 2, 0, 3 turn 0, 2, 0,
    // 3 into 0, 2, 2, 5.
    for (size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
    return start_[cells];
}

void UniformGrid::EndPlacing() {
    // Placing moved each cell's start to the next cell's: shift them back.
    for (size_t c = cellCount(); c > 0; --c) start_[c] = start_[c - 1];
    start_[0] = 0;
}

float UniformGrid::MedianOf(std::vector<float>& values) {
    // NaN would break the ordering nth_element needs. An even count gives the upper middle value:
    // 1, 2, 3, 4 gives 3.
    std::erase_if(values, [](float v) { return !std::isfinite(v); });
    if (values.empty()) return 0.0f;
    auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), mid, values.end());
    return *mid;
}

}  // namespace engine
