#include "engine/physics/BroadPhaseGrid.h"

#include <algorithm>

#include "engine/core/Lanes4.h"

namespace engine {

namespace {

// Limits that keep one rebuild cheap: the grid never has more cells than this (nor more than
// a few per collider), and a collider covering more cells than kMaxSpread stays loose.
constexpr size_t kMinCellBudget = 16384;
constexpr size_t kCellsPerItem = 4;
constexpr int kMaxSpread = 128;
// Inert entries past the last, so that the circle test reads whole groups of four.
constexpr size_t kPadding = 3;

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void BroadPhaseGrid::ResizeEntries(size_t entries) {
    const size_t size = entries + kPadding;
    ex_.resize(size);
    ey_.resize(size);
    er_.resize(size);
    ebit_.resize(size);
    eslot_.resize(size);
    ehalf_.resize(size);
    emask_.resize(size);
    for (size_t i = entries; i < size; ++i) {
        ex_[i] = NAN;
        ey_[i] = 0.0f;
        er_[i] = 0.0f;
        ebit_[i] = 0;
        eslot_[i] = 0;
        ehalf_[i] = 0;
        emask_[i] = 0;
    }
}

void BroadPhaseGrid::BuildEmpty(std::span<const Item> items) {
    std::fill(entryOf_.begin(), entryOf_.end(), kLoose);
    cells_.Clear();
    ResizeEntries(0);
    filedLayers_ = 0;
    smallReach_ = 0.0f;
    for (uint32_t s = 0; s < items.size(); ++s) {
        if (items[s].layerBit != 0) loose_.push_back(s);
    }
}

void BroadPhaseGrid::Put(uint32_t at, uint32_t slot, const Item& it) {
    ex_[at] = it.center.x;
    ey_[at] = it.center.y;
    er_[at] = it.radius;
    ebit_[at] = it.layerBit;
    eslot_[at] = slot;
    ehalf_[at] = SlotBitSet::HalfOf(slot);
    emask_[at] = SlotBitSet::BitOf(slot);
    filedLayers_ |= it.layerBit;
}

void BroadPhaseGrid::Build(std::span<const Item> items) {
    cells_.SetCellSize(rowHeight_ / kColumnsPerRow, rowHeight_);
    const size_t n = items.size();
    // Every slot's entryOf_ is written by the count below; spreadIndex_ is read only for spread
    // slots, which write it there too.
    entryOf_.resize(n);
    spreadIndex_.resize(n);
    spreadCells_.clear();
    loose_.clear();

    // The area to span: the centres of small items and the bounds of large ones.
    Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    size_t live = 0;
    for (const Item& it : items) {
        if (it.layerBit == 0 || !Finite(it.center) || !std::isfinite(it.radius)) continue;
        ++live;
        const bool large = it.radius > rowHeight_;
        lo = Vector2::Min(large ? it.bounds.min() : it.center, lo);
        hi = Vector2::Max(large ? it.bounds.max() : it.center, hi);
    }
    if (live == 0) {
        BuildEmpty(items);
        return;
    }
    cells_.Span(lo, hi, std::max(kMinCellBudget, kCellsPerItem * live), [&] {
        // Around the median collider; the far ones stay loose.
        Vector2 median;
        for (int axis = 0; axis < 2; ++axis) {
            scratch_.clear();
            for (const Item& it : items) {
                if (it.layerBit != 0) scratch_.push_back(axis == 0 ? it.center.x : it.center.y);
            }
            (axis == 0 ? median.x : median.y) = UniformGrid::MedianOf(scratch_);
        }
        return median;
    });
    cells_.BeginCounting();

    // Count per cell, deciding for each item how it is filed. A centre or radius that is NaN or
    // infinite needs no test of its own: it fails the tests of lying inside the grid below (a
    // NaN radius takes the large path, whose bounds are then NaN), and the item stays loose.
    smallReach_ = 0.0f;
    const float colsF = static_cast<float>(cells_.cols()), rowsF = static_cast<float>(cells_.rows());
    for (uint32_t s = 0; s < n; ++s) {
        const Item& it = items[s];
        entryOf_[s] = kLoose;
        if (it.layerBit == 0) continue;
        if (it.radius <= rowHeight_) {
            const float fx = cells_.ColumnOf(it.center.x);
            const float fy = cells_.RowOf(it.center.y);
            if (!(fx >= 0.0f && fy >= 0.0f && fx < colsF && fy < rowsF)) {
                loose_.push_back(s);
                continue;
            }
            // Until the entries are placed, a small slot's entryOf_ holds its cell.
            const auto cell = static_cast<uint32_t>(cells_.CellAt(static_cast<int>(fx), static_cast<int>(fy)));
            cells_.Count(cell);
            entryOf_[s] = cell;
            smallReach_ = std::max(smallReach_, it.radius);
            continue;
        }
        // Large: every covered cell, unless it reaches outside the grid or covers too many.
        const float fx0 = std::floor(cells_.ColumnOf(it.bounds.x));
        const float fy0 = std::floor(cells_.RowOf(it.bounds.y));
        const float fx1 = std::floor(cells_.ColumnOf(it.bounds.xMax()));
        const float fy1 = std::floor(cells_.RowOf(it.bounds.yMax()));
        if (!(fx0 >= 0.0f && fy0 >= 0.0f && fx1 < colsF && fy1 < rowsF) ||
            (fx1 - fx0 + 1.0f) * (fy1 - fy0 + 1.0f) > static_cast<float>(kMaxSpread)) {
            loose_.push_back(s);
            continue;
        }
        const int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
        const int x1 = static_cast<int>(fx1), y1 = static_cast<int>(fy1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) cells_.Count(cells_.CellAt(x, y));
        }
        entryOf_[s] = kSpread;
        spreadIndex_[s] = static_cast<uint32_t>(spreadCells_.size() / 4);
        spreadCells_.insert(spreadCells_.end(), {x0, y0, x1, y1});
    }
    const size_t entries = cells_.EndCounting();
    // Every entry is written below.
    ResizeEntries(entries);
    filedLayers_ = 0;

    // Placed in slot order, so each cell keeps its slots in that order.
    for (uint32_t s = 0; s < n; ++s) {
        const Item& it = items[s];
        if (entryOf_[s] == kLoose) continue;
        if (entryOf_[s] != kSpread) {
            const uint32_t at = cells_.Place(entryOf_[s]);
            Put(at, s, it);
            entryOf_[s] = at;
            continue;
        }
        const int32_t* r = &spreadCells_[static_cast<size_t>(spreadIndex_[s]) * 4];
        for (int y = r[1]; y <= r[3]; ++y) {
            for (int x = r[0]; x <= r[2]; ++x) Put(cells_.Place(cells_.CellAt(x, y)), s, it);
        }
    }
    cells_.EndPlacing();
}

void BroadPhaseGrid::Detach(uint32_t slot, bool gone) {
    if (slot >= entryOf_.size()) {
        // Added since the last Build.
        entryOf_.resize(slot + 1, kLoose);
        spreadIndex_.resize(slot + 1, 0);
        if (!gone) loose_.push_back(slot);
        return;
    }
    uint32_t e = entryOf_[slot];
    if (e == kLoose) return;
    if (e == kSpread) {
        const int32_t* r = &spreadCells_[static_cast<size_t>(spreadIndex_[slot]) * 4];
        for (int y = r[1]; y <= r[3]; ++y) {
            for (uint32_t i = cells_.RunBegin(y, r[0]); i < cells_.RunEnd(y, r[2]); ++i) {
                if (eslot_[i] != slot) continue;
                ebit_[i] = 0;
                ex_[i] = NAN;
            }
        }
    } else {
        ebit_[e] = 0;
        ex_[e] = NAN;
    }
    entryOf_[slot] = kLoose;
    if (!gone) loose_.push_back(slot);
}

void BroadPhaseGrid::MarkCircle(Vector2 center, float radius, uint32_t mask, SlotBitSet& bits) const {
    // Inert entries fail the distance test by themselves, so the layer bits need reading only
    // when the mask leaves out a layer that is filed.
    if ((filedLayers_ & ~mask) == 0) {
        MarkCircleRows<false>(center, radius, mask, bits.halves());
    } else {
        MarkCircleRows<true>(center, radius, mask, bits.halves());
    }
}

// The circle test, four entries at a time.
using namespace lanes;

template <bool kByLayer>
void BroadPhaseGrid::MarkCircleRows(Vector2 center, float radius, uint32_t mask, uint32_t* bits) const {
    if (cells_.empty()) return;
    const float reach = radius + smallReach_;
    int r0, r1;
    if (!cells_.RowSpan(center.y - reach, center.y + reach, r0, r1)) return;
    // The column spans below are computed in floats; a centre that is NaN or infinite has none.
    if (!std::isfinite(center.x)) return;
    const float reachSq = reach * reach;
    const float* ex = ex_.data();
    const float* ey = ey_.data();
    const float* er = er_.data();
    const uint32_t* ebit = ebit_.data();
    const uint32_t* ehalf = ehalf_.data();
    const uint32_t* emask = emask_.data();
    const uint32_t* start = cells_.cellStarts();
    // The grid's measures in locals: the stores to bits could alias members, so the compiler
    // would otherwise load them again after each store.
    const float cx = center.x, cy = center.y;
    const float oy = cells_.origin().y, rowHeight = cells_.cellHeight();
    const size_t cols = static_cast<size_t>(cells_.cols());
    const Floats4 originX = Splat(cells_.origin().x), invCol = Splat(cells_.inverseWidth());
    const Floats4 lastCol = Splat(static_cast<float>(cells_.cols() - 1)), zero = Splat(0.0f);
    const Floats4 leftRight = Make4(-1.0f, 1.0f, -1.0f, 1.0f);
    const Floats4 vx = Splat(cx), vy = Splat(cy), vr = Splat(radius);
    const Ints4 layerMask = Splat(static_cast<int32_t>(mask));
    const Ints4 noLayer = Splat(0);
    // The rows in batches: first the run of entries of each row of a batch, then the runs. The
    // spans of a batch do not depend on one another nor on the tests, so the processor computes
    // them in parallel (instruction-level parallelism), and each run starts as soon as the one
    // before it ends instead of waiting for its own span.
    constexpr int kBatch = 8;
    size_t runStart[kBatch], runEnd[kBatch];
    for (int first = r0; first <= r1; first += kBatch) {
        const int count = std::min(kBatch, r1 - first + 1);
        for (int k = 0; k < count; ++k) {
            // Only the cells of this row that the widened circle touches; none when it does
            // not reach the row. Nothing here is NaN, so the clamps compile to min and max.
            const int r = first + k;
            const float y0 = oy + static_cast<float>(r) * rowHeight;
            const float ny = std::max(std::max(y0 - cy, cy - (y0 + rowHeight)), 0.0f);
            const float halfSq = reachSq - ny * ny;
            const float half = std::sqrt(std::max(halfSq, 0.0f));
            // Both ends at once, in two lanes, so the clamps to the grid are min and max
            // instructions instead of branches; clamped, the span is never empty.
            const Floats4 ends = Min(Max((vx + Splat(half) * leftRight - originX) * invCol, zero), lastCol);
            const Ints4 span = TruncateToInts(ends);
            const size_t base = static_cast<size_t>(r) * cols;
            runStart[k] = start[base + static_cast<uint32_t>(span[0])];
            const size_t e = start[base + static_cast<uint32_t>(span[1]) + 1];
            runEnd[k] = halfSq < 0.0f ? runStart[k] : e;
        }
        for (int k = 0; k < count; ++k) {
            // Groups of four; the last group may run into the next cells (or the padding at the
            // end): an entry's test is exact wherever it lies, and a slot found twice sets the
            // same bit.
            for (size_t i = runStart[k], e = runEnd[k]; i < e; i += 4) {
                const Floats4 dx = Load4(ex + i) - vx;
                const Floats4 dy = Load4(ey + i) - vy;
                const Floats4 rr = Load4(er + i) + vr;
                Ints4 hit = dx * dx + dy * dy <= rr * rr;
                if constexpr (kByLayer) hit &= (Load4(ebit + i) & layerMask) != noLayer;
                // Each lane's outcome (all ones or zero) masks its slot's bit: no branch on the
                // outcome.
                const Ints4 picked = Load4(emask + i) & hit;
                bits[ehalf[i]] |= static_cast<uint32_t>(picked[0]);
                bits[ehalf[i + 1]] |= static_cast<uint32_t>(picked[1]);
                bits[ehalf[i + 2]] |= static_cast<uint32_t>(picked[2]);
                bits[ehalf[i + 3]] |= static_cast<uint32_t>(picked[3]);
            }
        }
    }
}

Rect BroadPhaseGrid::coverage() const {
    if (cells_.empty()) return {};
    return Rect(cells_.origin().x - smallReach_, cells_.origin().y - smallReach_,
                static_cast<float>(cells_.cols()) * cells_.cellWidth() + 2 * smallReach_,
                static_cast<float>(cells_.rows()) * cells_.cellHeight() + 2 * smallReach_);
}

}  // namespace engine
