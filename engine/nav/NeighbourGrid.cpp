#include "engine/nav/NeighbourGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr size_t kMinCells = 4096;
constexpr size_t kCellsPerPoint = 4;
}  // namespace

int NeighbourGrid::CellX(float x) const {
    float f = std::floor((x - origin_.x) * inv_);
    if (!(f >= 0.0f)) return 0;  // also NaN
    return f >= static_cast<float>(cols_) ? cols_ - 1 : static_cast<int>(f);
}

int NeighbourGrid::CellY(float y) const {
    float f = std::floor((y - origin_.y) * inv_);
    if (!(f >= 0.0f)) return 0;
    return f >= static_cast<float>(rows_) ? rows_ - 1 : static_cast<int>(f);
}

void NeighbourGrid::Build(std::span<const Vector2> points, float cellSize) {
    cell_ = cellSize > 1e-3f ? cellSize : 1e-3f;
    inv_ = 1.0f / cell_;
    points_.assign(points.begin(), points.end());
    const size_t n = points.size();
    if (n == 0) {
        cols_ = rows_ = 0;
        return;
    }
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (Vector2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        minX = std::fmin(minX, p.x), maxX = std::fmax(maxX, p.x);
        minY = std::fmin(minY, p.y), maxY = std::fmax(maxY, p.y);
    }
    if (!(minX <= maxX)) minX = maxX = minY = maxY = 0.0f;
    double wantCols = std::floor((static_cast<double>(maxX) - minX) * inv_) + 1.0;
    double wantRows = std::floor((static_cast<double>(maxY) - minY) * inv_) + 1.0;
    origin_ = {minX, minY};
    const size_t budget = std::max(kMinCells, kCellsPerPoint * n);
    if (wantCols * wantRows > static_cast<double>(budget)) {
        // Centre a window of the budget's size on the median point; far points go to its border.
        auto median = [&](bool useX) {
            scratch_.clear();
            for (Vector2 p : points) scratch_.push_back(useX ? p.x : p.y);
            auto mid = scratch_.begin() + static_cast<std::ptrdiff_t>(n / 2);
            std::nth_element(scratch_.begin(), mid, scratch_.end());
            return *mid;
        };
        double side = std::floor(std::sqrt(static_cast<double>(budget)));
        wantCols = std::min(wantCols, side);
        wantRows = std::min(wantRows, std::floor(static_cast<double>(budget) / wantCols));
        origin_ = {median(true) - static_cast<float>(wantCols * 0.5) * cell_,
                   median(false) - static_cast<float>(wantRows * 0.5) * cell_};
    }
    cols_ = static_cast<int>(wantCols);
    rows_ = static_cast<int>(wantRows);
    const size_t cells = static_cast<size_t>(cols_) * static_cast<size_t>(rows_);
    cellStart_.assign(cells + 1, 0);
    cellOf_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        uint32_t c = static_cast<uint32_t>(CellY(points[i].y)) * static_cast<uint32_t>(cols_) +
                     static_cast<uint32_t>(CellX(points[i].x));
        cellOf_[i] = c;
        ++cellStart_[c + 1];
    }
    for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    sx_.resize(n), sy_.resize(n), sIndex_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        uint32_t at = cellStart_[cellOf_[i]]++;
        sx_[at] = points[i].x;
        sy_[at] = points[i].y;
        sIndex_[at] = static_cast<uint32_t>(i);
    }
    for (size_t c = cells; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
    cellStart_[0] = 0;
}

int NeighbourGrid::Nearest(uint32_t self, float range, int count, uint32_t* indices, float* distSq) const {
    if (cols_ == 0 || count <= 0 || self >= points_.size()) return 0;
    const Vector2 p = points_[self];
    float limit = range * range;
    int found = 0;
    const int c0 = CellX(p.x - range), c1 = CellX(p.x + range);
    const int r0 = CellY(p.y - range), r1 = CellY(p.y + range);
    for (int r = r0; r <= r1; ++r) {
        const size_t base = static_cast<size_t>(r) * static_cast<size_t>(cols_);
        const uint32_t b = cellStart_[base + static_cast<size_t>(c0)];
        const uint32_t e = cellStart_[base + static_cast<size_t>(c1) + 1];
        for (uint32_t i = b; i < e; ++i) {
            float dx = sx_[i] - p.x, dy = sy_[i] - p.y;
            float d2 = dx * dx + dy * dy;
            if (d2 > limit) continue;
            uint32_t idx = sIndex_[i];
            if (idx == self) continue;
            // Insert in order; once the list is full only a nearer point gets in (the farthest
            // falls off and the limit shrinks).
            int at;
            if (found < count) {
                at = found++;
            } else {
                const int last = count - 1;
                if (d2 > distSq[last] || (d2 == distSq[last] && idx > indices[last])) continue;
                at = last;
            }
            while (at > 0 && (distSq[at - 1] > d2 || (distSq[at - 1] == d2 && indices[at - 1] > idx))) {
                distSq[at] = distSq[at - 1];
                indices[at] = indices[at - 1];
                --at;
            }
            distSq[at] = d2;
            indices[at] = idx;
            if (found == count) limit = distSq[count - 1];
        }
    }
    return found;
}

}  // namespace engine
