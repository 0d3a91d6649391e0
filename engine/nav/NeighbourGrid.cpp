#include "engine/nav/NeighbourGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/Lanes4.h"

namespace engine {

namespace {
constexpr size_t kMinCells = 4096;
constexpr size_t kCellsPerPoint = 4;
// Column width in a dense crowd (see Build).
constexpr float kPointsPerCell = 0.5f;
constexpr float kNarrowest = 0.125f;
// Spare entries past the last, so that the search reads whole groups of four.
constexpr size_t kPadding = 3;

using namespace lanes;

// Puts the K smallest of keys[0, n) at the front, in ascending order (fewer when n is smaller).
// Every key passes through a sorted row of K places with a min and a max per place and no
// branch: where a key lands among close distances is close to random, so the branches of a sort
// would often be mispredicted. The row holds the keys' bits as doubles, which order as the keys
// do: a key's top bit is clear and its exponent bits (the top of a finite distance's bits) never
// make a NaN or an infinity. A min or max of two doubles is one instruction, of two 64-bit
// integers a compare and a conditional move.
template <size_t K>
void NearestOf(uint64_t* keys, size_t n) {
    double best[K];
    for (double& b : best) b = std::numeric_limits<double>::max();
    for (size_t i = 0; i < n; ++i) {
        const double key = std::bit_cast<double>(keys[i]);
        for (size_t j = K - 1; j > 0; --j) best[j] = std::min(best[j], std::max(best[j - 1], key));
        best[0] = std::min(best[0], key);
    }
    for (size_t i = 0; i < std::min(n, K); ++i) keys[i] = std::bit_cast<uint64_t>(best[i]);
}

}  // namespace

void NeighbourGrid::Build(std::span<const Vector2> points, float cellSize) {
    const float height = cellSize > 1e-3f ? cellSize : 1e-3f;
    points_.assign(points.begin(), points.end());
    const size_t n = points.size();
    if (n == 0) {
        cells_.SetCellSize(height, height);
        cells_.Clear();
        return;
    }
    Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (Vector2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        lo = Vector2::Min(p, lo);
        hi = Vector2::Max(p, hi);
    }
    if (!(lo.x <= hi.x)) lo = hi = {};
    // Rows of the given height, and in a dense crowd narrower columns: a search reads one run of
    // memory per row, from the column of its left edge to that of its right, so narrow columns
    // trim each run to the searched circle without adding rows to read. About kPointsPerCell
    // points a cell (on average over the span), and no narrower than kNarrowest of a row's height.
    const float area = (hi.x - lo.x) * (hi.y - lo.y);
    const float width = std::clamp(area * kPointsPerCell / (static_cast<float>(n) * height), height * kNarrowest, height);
    cells_.SetCellSize(width, height);
    cells_.Span(lo, hi, std::max(kMinCells, kCellsPerPoint * n), [&] {
        // Around the median point; the far ones go to the border cells.
        Vector2 median;
        for (int axis = 0; axis < 2; ++axis) {
            scratch_.clear();
            for (Vector2 p : points) scratch_.push_back(axis == 0 ? p.x : p.y);
            (axis == 0 ? median.x : median.y) = UniformGrid::MedianOf(scratch_);
        }
        return median;
    });
    cells_.BeginCounting();
    cellOf_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        cellOf_[i] = static_cast<uint32_t>(cells_.CellAt(cells_.ClampedColumn(points[i].x), cells_.ClampedRow(points[i].y)));
        cells_.Count(cellOf_[i]);
    }
    cells_.EndCounting();
    sx_.assign(n + kPadding, 0.0f);
    sy_.assign(n + kPadding, 0.0f);
    sIndex_.assign(n + kPadding, 0u);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t at = cells_.Place(cellOf_[i]);
        sx_[at] = points[i].x;
        sy_[at] = points[i].y;
        sIndex_[at] = static_cast<uint32_t>(i);
    }
    cells_.EndPlacing();
    // A search gathers each point at most once, and writes up to three places past the last.
    if (near_.size() < n + 4) near_.resize(n + 4);
}

int NeighbourGrid::Nearest(uint32_t self, float range, int count, uint32_t* indices, float* distSq,
                           float firstTry) const {
    if (cells_.empty() || count <= 0 || self >= points_.size()) return 0;
    const Vector2 p = points_[self];
    const float limit = range * range;
    const float cell = cells_.cellHeight();
    // Every point within range, gathered without a branch on the outcome (the cells hold about
    // as many points outside the range as inside, so such a branch would often be mispredicted).
    // A candidate is one number: the bits of its squared distance (a positive float's bits order
    // as the float does) above its index, so "nearer, then lower index" is one comparison.
    // The count is passed in and out by value, so that it stays in a register through the loop.
    const Floats4 px = Splat(p.x), py = Splat(p.y);
    const Ints4 selfIndex = Splat(static_cast<int32_t>(self));
    uint64_t* const out = near_.data();  // room for every point (see Build)
    auto scan = [&](uint32_t b, uint32_t e, Floats4 lim, size_t n) {
        const float* sx = sx_.data();
        const float* sy = sy_.data();
        const uint32_t* sIndex = sIndex_.data();
        // Four at a time; lanes past the end of the run (into the next cells or the padding) are
        // masked off.
        for (uint32_t i = b; i < e; i += 4) {
            const Floats4 dx = Load4(sx + i) - px, dy = Load4(sy + i) - py;
            const Floats4 d2 = dx * dx + dy * dy;
            const Ints4 idx = Load4(sIndex + i);
            const int ok = MoveMask((d2 <= lim) & (idx != selfIndex) & LanesBelow(static_cast<int32_t>(e - i)));
            // The keys: the index in the low half, the distance's bits in the high half. Each is
            // stored, and the count moves past it only when its lane passed.
            const Ints4 keys01 = InterleaveLow(idx, BitsOf(d2)), keys23 = InterleaveHigh(idx, BitsOf(d2));
            out[n] = Pair64(keys01, 0);
            n += static_cast<size_t>(ok & 1);
            out[n] = Pair64(keys01, 1);
            n += static_cast<size_t>((ok >> 1) & 1);
            out[n] = Pair64(keys23, 0);
            n += static_cast<size_t>((ok >> 2) & 1);
            out[n] = Pair64(keys23, 1);
            n += static_cast<size_t>((ok >> 3) & 1);
        }
        return n;
    };
    // The box around a radius, one run of memory per row. (Cell numbers only grow with the
    // coordinate, so the box holds every point within the radius, points filed in the border
    // cells included.) The point's own row first, then outward, so that the candidates come
    // roughly nearest first and the sort below (when many are wanted) has little to do.
    auto box = [&](float radius) {
        const int c0 = cells_.ClampedColumn(p.x - radius), c1 = cells_.ClampedColumn(p.x + radius);
        const int r0 = cells_.ClampedRow(p.y - radius), r1 = cells_.ClampedRow(p.y + radius);
        const int home = cells_.ClampedRow(p.y);
        const Floats4 lim = Splat(radius * radius);
        size_t n = 0;
        auto row = [&](int r) { n = scan(cells_.RunBegin(r, c0), cells_.RunEnd(r, c1), lim, n); };
        row(home);
        for (int d = 1; home - d >= r0 || home + d <= r1; ++d) {
            if (home - d >= r0) row(home - d);
            if (home + d <= r1) row(home + d);
        }
        return n;
    };
    size_t n = 0;
    bool done = false;
    if (range <= 2.0f * cell) {
        // When a smaller circle holds as many as wanted, they are the nearest of all: everything
        // outside it is further away than each of them. The guess, then twice the guess (for a
        // guess that fell short), before the whole range.
        for (float radius = firstTry, last = 2.0f * firstTry; !done && radius > 0.0f && radius < range && radius <= last;
             radius *= 2.0f) {
            n = box(radius);
            done = n >= static_cast<size_t>(count);
        }
    }
    if (!done && range <= 2.0f * cell) {
        n = box(range);  // five rows or fewer
    } else if (!done) {
        const Floats4 lim = Splat(limit);
        const int r0 = cells_.ClampedRow(p.y - range), r1 = cells_.ClampedRow(p.y + range);
        const int lastRow = cells_.rows() - 1;
        for (int r = r0; r <= r1; ++r) {
            // Only the cells of this row that the range circle reaches. The border rows also
            // hold the points beyond them, so they reach without end.
            const float lo = r == 0 ? -INFINITY : cells_.origin().y + static_cast<float>(r) * cell;
            const float hi = r == lastRow ? INFINITY : cells_.origin().y + static_cast<float>(r + 1) * cell;
            const float ny = std::max(0.0f, std::max(lo - p.y, p.y - hi));
            const float halfSq = limit - ny * ny;
            if (halfSq < 0.0f) continue;
            const float half = std::sqrt(halfSq);
            const int c0 = cells_.ClampedColumn(p.x - half), c1 = cells_.ClampedColumn(p.x + half);
            n = scan(cells_.RunBegin(r, c0), cells_.RunEnd(r, c1), lim, n);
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
