#include "engine/nav/NeighbourGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Lanes4.h"

namespace engine {

namespace {
constexpr size_t kMinCells = 4096;
constexpr size_t kCellsPerPoint = 4;

using namespace lanes;

// Puts the K smallest of keys[0, n) at the front, in ascending order (fewer when n is smaller).
// Every key passes through a sorted row of K places with a min and a max per place and no
// branch: where it lands among close distances is a coin toss that a sort's branches would
// keep guessing wrong.
template <size_t K>
void NearestOf(uint64_t* keys, size_t n) {
    uint64_t best[K];
    for (uint64_t& b : best) b = UINT64_MAX;
    for (size_t i = 0; i < n; ++i) {
        const uint64_t key = keys[i];
        for (size_t j = K - 1; j > 0; --j) best[j] = std::min(best[j], std::max(best[j - 1], key));
        best[0] = std::min(best[0], key);
    }
    std::copy(best, best + std::min(n, K), keys);
}

}  // namespace

// Below zero everything goes to the first cell, so truncating stands in for rounding down
// (which costs a library call or a long sequence on the baseline instruction set).
int NeighbourGrid::CellX(float x) const {
    const float f = (x - origin_.x) * inv_;
    if (!(f >= 0.0f)) return 0;  // also NaN
    return f >= static_cast<float>(cols_) ? cols_ - 1 : static_cast<int>(f);
}

int NeighbourGrid::CellY(float y) const {
    const float f = (y - origin_.y) * inv_;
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
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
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
    // Three spare entries past the end let the search read whole groups of four.
    sx_.assign(n + 3, 0.0f), sy_.assign(n + 3, 0.0f), sIndex_.assign(n + 3, 0u);
    for (size_t i = 0; i < n; ++i) {
        uint32_t at = cellStart_[cellOf_[i]]++;
        sx_[at] = points[i].x;
        sy_[at] = points[i].y;
        sIndex_[at] = static_cast<uint32_t>(i);
    }
    for (size_t c = cells; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
    cellStart_[0] = 0;
    // A search gathers each point at most once, and writes up to three places past the last.
    if (near_.size() < n + 4) near_.resize(n + 4);
}

int NeighbourGrid::Nearest(uint32_t self, float range, int count, uint32_t* indices, float* distSq,
                           float firstTry) const {
    if (cols_ == 0 || count <= 0 || self >= points_.size()) return 0;
    const Vector2 p = points_[self];
    const float limit = range * range;
    // Every point within range, gathered without a branch on the outcome (the cells hold
    // about as many points outside the range as inside). A candidate is one number: the bits
    // of its squared distance (which order like the distances, being positive) above its
    // index, so "nearer, then lower index" is a single comparison.
    // The count goes in and out by value, so that it stays in a register through the loop.
    const Floats4 px = Splat(p.x), py = Splat(p.y);
    const Ints4 selfIndex = Splat(static_cast<int32_t>(self));
    uint64_t* const out = near_.data();  // room for every point (see Build)
    auto scan = [&](uint32_t b, uint32_t e, Floats4 lim, size_t n) {
        const float* sx = sx_.data();
        const float* sy = sy_.data();
        const uint32_t* sIndex = sIndex_.data();
        // Four at a time; lanes past the end of the run (into the next cells or the spare
        // entries) are masked off.
        for (uint32_t i = b; i < e; i += 4) {
            const Floats4 dx = Load4(sx + i) - px, dy = Load4(sy + i) - py;
            const Floats4 d2 = dx * dx + dy * dy;
            const Ints4 idx = Load4(sIndex + i);
            const auto left = static_cast<int32_t>(e - i);
            const int ok = Bits4((d2 <= lim) & (idx != selfIndex) & LanesBelow(left));
            // The keys, index in the low half and distance bits in the high half of each.
            const Ints4 bits = reinterpret_cast<Ints4>(d2);
            const Longs2 k01 = reinterpret_cast<Longs2>(__builtin_shufflevector(idx, bits, 0, 4, 1, 5));
            const Longs2 k23 = reinterpret_cast<Longs2>(__builtin_shufflevector(idx, bits, 2, 6, 3, 7));
            out[n] = static_cast<uint64_t>(k01[0]);
            n += static_cast<size_t>(ok & 1);
            out[n] = static_cast<uint64_t>(k01[1]);
            n += static_cast<size_t>((ok >> 1) & 1);
            out[n] = static_cast<uint64_t>(k23[0]);
            n += static_cast<size_t>((ok >> 2) & 1);
            out[n] = static_cast<uint64_t>(k23[1]);
            n += static_cast<size_t>((ok >> 3) & 1);
        }
        return n;
    };
    // The box around a radius, one run of memory per row. (Cell numbers only grow with the
    // coordinate, so the box holds every point within the radius, points filed in the border
    // cells included.) The point's own row first, then outward, so that the candidates come
    // roughly nearest first and the sort below (when many are wanted) has little to do.
    auto box = [&](float radius) {
        const int c0 = CellX(p.x - radius), c1 = CellX(p.x + radius);
        const int r0 = CellY(p.y - radius), r1 = CellY(p.y + radius), home = CellY(p.y);
        const Floats4 lim = Splat(radius * radius);
        size_t n = 0;
        auto row = [&](int r) {
            const size_t base = static_cast<size_t>(r) * static_cast<size_t>(cols_);
            n = scan(cellStart_[base + static_cast<size_t>(c0)], cellStart_[base + static_cast<size_t>(c1) + 1], lim, n);
        };
        row(home);
        for (int d = 1; home - d >= r0 || home + d <= r1; ++d) {
            if (home - d >= r0) row(home - d);
            if (home + d <= r1) row(home + d);
        }
        return n;
    };
    size_t n = 0;
    bool done = false;
    if (firstTry > 0.0f && firstTry < range && range <= 2.0f * cell_) {
        // When the first, smaller circle holds as many as wanted, they are the nearest of all:
        // everything outside it is further away than each of them.
        n = box(firstTry);
        done = n >= static_cast<size_t>(count);
    }
    if (!done && range <= 2.0f * cell_) {
        n = box(range);  // five rows or fewer
    } else if (!done) {
        const Floats4 lim = Splat(limit);
        const int r0 = CellY(p.y - range), r1 = CellY(p.y + range);
        for (int r = r0; r <= r1; ++r) {
            // Only the cells of this row that the range circle reaches. The border rows also
            // hold the points beyond them, so they reach without end.
            const float lo = r == 0 ? -INFINITY : origin_.y + static_cast<float>(r) * cell_;
            const float hi = r == rows_ - 1 ? INFINITY : origin_.y + static_cast<float>(r + 1) * cell_;
            const float ny = std::max(0.0f, std::max(lo - p.y, p.y - hi));
            const float halfSq = limit - ny * ny;
            if (halfSq < 0.0f) continue;
            const float half = std::sqrt(halfSq);
            const int c0 = CellX(p.x - half), c1 = CellX(p.x + half);
            const size_t base = static_cast<size_t>(r) * static_cast<size_t>(cols_);
            n = scan(cellStart_[base + static_cast<size_t>(c0)], cellStart_[base + static_cast<size_t>(c1) + 1], lim, n);
        }
    }
    const size_t k = std::min(n, static_cast<size_t>(count));
    uint64_t* keys = near_.data();
    // Nearest first: the solver meets the tightest constraints early.
    if (count <= 4) {
        NearestOf<4>(keys, n);
    } else if (count <= 6) {
        NearestOf<6>(keys, n);
    } else if (count <= 8) {
        NearestOf<8>(keys, n);
    } else if (count <= 10) {
        NearestOf<10>(keys, n);
    } else {
        // Many wanted: a large surplus is cut off in one go, and what is left sorted.
        if (n > 2 * k + 8) {
            std::nth_element(keys, keys + k, keys + n);
            n = k;
        }
        for (size_t i = 1; i < n; ++i) {
            const uint64_t key = keys[i];
            size_t j = i;
            for (; j > 0 && keys[j - 1] > key; --j) keys[j] = keys[j - 1];
            keys[j] = key;
        }
    }
    for (size_t i = 0; i < k; ++i) {
        indices[i] = static_cast<uint32_t>(keys[i]);
        distSq[i] = std::bit_cast<float>(static_cast<uint32_t>(keys[i] >> 32));
    }
    return static_cast<int>(k);
}

}  // namespace engine
