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
constexpr size_t kPadding = 3;

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

bool BroadPhaseGrid::CellSpan(float lo, float hi, float origin, float inv, int count, int& first, int& last) {
    // The ends in cells, not rounded down: rounding would change none of the comparisons below
    // (count is whole, and lo <= hi), and where a cell number is taken the value is not
    // negative, so truncating it rounds it down. Written so that NaN reads as "no cells".
    const float a = (lo - origin) * inv;
    const float b = (hi - origin) * inv;
    const float n = static_cast<float>(count);
    if (!(b >= 0.0f) || !(a < n) || !(a <= b)) return false;
    first = a < 0.0f ? 0 : static_cast<int>(a);
    last = b >= n ? count - 1 : static_cast<int>(b);
    return true;
}

void BroadPhaseGrid::Build(std::span<const Item> items) {
    colWidth_ = rowHeight_ / kColumnsPerRow;
    invRow_ = 1.0f / rowHeight_;
    invCol_ = 1.0f / colWidth_;
    const size_t n = items.size();
    // Every slot's entryOf_ is written by the count below; spreadIndex_ is read only for spread
    // slots, which write it there too.
    entryOf_.resize(n);
    spreadIndex_.resize(n);
    spreadCells_.clear();
    loose_.clear();

    // The area to span: the centres of small items and the bounds of large ones.
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    size_t live = 0;
    for (const Item& it : items) {
        if (it.layerBit == 0 || !Finite(it.center) || !std::isfinite(it.radius)) continue;
        ++live;
        Vector2 lo = it.center, hi = it.center;
        if (it.radius > rowHeight_) {
            lo = it.bounds.min();
            hi = it.bounds.max();
        }
        minX = std::min(minX, lo.x);
        minY = std::min(minY, lo.y);
        maxX = std::max(maxX, hi.x);
        maxY = std::max(maxY, hi.y);
    }
    if (live == 0) {
        std::fill(entryOf_.begin(), entryOf_.end(), kLoose);
        cols_ = rows_ = 0;
        cellStart_.assign(1, 0);
        ex_.assign(kPadding, NAN), ey_.assign(kPadding, 0.0f), er_.assign(kPadding, 0.0f);
        ebit_.assign(kPadding, 0u), eslot_.assign(kPadding, 0u);
        ehalf_.assign(kPadding, 0u), emask_.assign(kPadding, 0u);
        filedLayers_ = 0;
        smallReach_ = 0.0f;
        for (uint32_t s = 0; s < n; ++s) {
            if (items[s].layerBit != 0) loose_.push_back(s);
        }
        return;
    }

    const size_t budget = std::max(kMinCellBudget, kCellsPerItem * live);
    double wantCols = std::floor((static_cast<double>(maxX) - minX) * invCol_) + 1.0;
    double wantRows = std::floor((static_cast<double>(maxY) - minY) * invRow_) + 1.0;
    origin_ = {minX, minY};
    if (wantCols * wantRows > static_cast<double>(budget)) {
        // A few colliders far away would make the grid huge: span a window of the budget's
        // size around the median collider instead, and leave the far ones loose.
        scratch_.clear();
        for (const Item& it : items) {
            if (it.layerBit != 0 && Finite(it.center)) scratch_.push_back(it.center.x);
        }
        auto mid = scratch_.begin() + static_cast<std::ptrdiff_t>(scratch_.size() / 2);
        std::nth_element(scratch_.begin(), mid, scratch_.end());
        float medX = *mid;
        scratch_.clear();
        for (const Item& it : items) {
            if (it.layerBit != 0 && Finite(it.center)) scratch_.push_back(it.center.y);
        }
        mid = scratch_.begin() + static_cast<std::ptrdiff_t>(scratch_.size() / 2);
        std::nth_element(scratch_.begin(), mid, scratch_.end());
        float medY = *mid;
        double side = std::floor(std::sqrt(static_cast<double>(budget)));
        wantCols = std::min(wantCols, side);
        wantRows = std::min(wantRows, std::floor(static_cast<double>(budget) / wantCols));
        origin_ = {medX - static_cast<float>(wantCols * 0.5) * colWidth_,
                   medY - static_cast<float>(wantRows * 0.5) * rowHeight_};
    }
    cols_ = static_cast<int>(wantCols);
    rows_ = static_cast<int>(wantRows);
    const size_t cells = static_cast<size_t>(cols_) * static_cast<size_t>(rows_);
    cellStart_.assign(cells + 1, 0);

    // Count per cell, deciding for each item how it is filed. A centre or radius off the number
    // line needs no test of its own: it fails the tests of lying inside the grid below (a NaN
    // radius takes the large path, whose bounds are then NaN), and the item stays loose.
    smallReach_ = 0.0f;
    const float colsF = static_cast<float>(cols_), rowsF = static_cast<float>(rows_);
    for (uint32_t s = 0; s < n; ++s) {
        const Item& it = items[s];
        entryOf_[s] = kLoose;
        if (it.layerBit == 0) continue;
        if (it.radius <= rowHeight_) {
            // Cell coordinates before rounding down: inside the grid exactly when these are
            // (an infinity or a NaN is not), and there truncating is rounding down.
            const float fx = (it.center.x - origin_.x) * invCol_;
            const float fy = (it.center.y - origin_.y) * invRow_;
            if (!(fx >= 0.0f && fy >= 0.0f && fx < colsF && fy < rowsF)) {
                loose_.push_back(s);
                continue;
            }
            // Until the entries are written, a small slot's entryOf_ holds its cell.
            const uint32_t cell = static_cast<uint32_t>(static_cast<int32_t>(fy)) * static_cast<uint32_t>(cols_) +
                                  static_cast<uint32_t>(static_cast<int32_t>(fx));
            ++cellStart_[cell + 1];
            entryOf_[s] = cell;
            smallReach_ = std::max(smallReach_, it.radius);
            continue;
        }
        // Large: every covered cell, unless it reaches outside the grid or covers too many.
        float fx0 = std::floor((it.bounds.x - origin_.x) * invCol_);
        float fy0 = std::floor((it.bounds.y - origin_.y) * invRow_);
        float fx1 = std::floor((it.bounds.xMax() - origin_.x) * invCol_);
        float fy1 = std::floor((it.bounds.yMax() - origin_.y) * invRow_);
        if (!(fx0 >= 0.0f && fy0 >= 0.0f && fx1 < static_cast<float>(cols_) && fy1 < static_cast<float>(rows_)) ||
            (fx1 - fx0 + 1.0f) * (fy1 - fy0 + 1.0f) > static_cast<float>(kMaxSpread)) {
            loose_.push_back(s);
            continue;
        }
        int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
        int x1 = static_cast<int>(fx1), y1 = static_cast<int>(fy1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                ++cellStart_[static_cast<size_t>(y) * static_cast<size_t>(cols_) + static_cast<size_t>(x) + 1];
            }
        }
        entryOf_[s] = kSpread;
        spreadIndex_[s] = static_cast<uint32_t>(spreadCells_.size() / 4);
        spreadCells_.insert(spreadCells_.end(), {x0, y0, x1, y1});
    }
    for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    // Every entry is written below; three inert ones past the end let the circle test read
    // whole groups of four.
    const size_t entries = cellStart_[cells];
    ex_.resize(entries + kPadding), ey_.resize(entries + kPadding), er_.resize(entries + kPadding);
    ebit_.resize(entries + kPadding), eslot_.resize(entries + kPadding);
    ehalf_.resize(entries + kPadding), emask_.resize(entries + kPadding);
    for (size_t i = entries; i < entries + kPadding; ++i) {
        ex_[i] = NAN, ey_[i] = 0.0f, er_[i] = 0.0f;
        ebit_[i] = 0, eslot_[i] = 0, ehalf_[i] = 0, emask_[i] = 0;
    }
    filedLayers_ = 0;

    // Fill, in slot order within each cell; cellStart_ is used as the write cursor and then
    // shifted back.
    auto put = [&](size_t cell, uint32_t s, const Item& it) {
        uint32_t at = cellStart_[cell]++;
        ex_[at] = it.center.x;
        ey_[at] = it.center.y;
        er_[at] = it.radius;
        ebit_[at] = it.layerBit;
        eslot_[at] = s;
        ehalf_[at] = HalfOf(s);
        emask_[at] = BitOf(s);
        filedLayers_ |= it.layerBit;
        return at;
    };
    for (uint32_t s = 0; s < n; ++s) {
        const Item& it = items[s];
        if (entryOf_[s] == kLoose) continue;
        if (entryOf_[s] != kSpread) {
            entryOf_[s] = put(entryOf_[s], s, it);
            continue;
        }
        const int32_t* r = &spreadCells_[static_cast<size_t>(spreadIndex_[s]) * 4];
        for (int y = r[1]; y <= r[3]; ++y) {
            for (int x = r[0]; x <= r[2]; ++x) {
                put(static_cast<size_t>(y) * static_cast<size_t>(cols_) + static_cast<size_t>(x), s, it);
            }
        }
    }
    for (size_t c = cells; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
    cellStart_[0] = 0;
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
            size_t base = static_cast<size_t>(y) * static_cast<size_t>(cols_);
            for (uint32_t i = cellStart_[base + static_cast<size_t>(r[0])];
                 i < cellStart_[base + static_cast<size_t>(r[2]) + 1]; ++i) {
                if (eslot_[i] == slot) ebit_[i] = 0, ex_[i] = NAN;
            }
        }
    } else {
        ebit_[e] = 0;
        ex_[e] = NAN;
    }
    entryOf_[slot] = kLoose;
    if (!gone) loose_.push_back(slot);
}

// The circle test takes four entries at a time.
using namespace lanes;

void BroadPhaseGrid::MarkCircle(Vector2 center, float radius, uint32_t mask, uint32_t* bits) const {
    // Inert entries fail the distance test by themselves, so the layer bits need reading only
    // when the mask leaves out a layer that is filed.
    if ((filedLayers_ & ~mask) == 0) {
        MarkCircleRows<false>(center, radius, mask, bits);
    } else {
        MarkCircleRows<true>(center, radius, mask, bits);
    }
}

template <bool kByLayer>
void BroadPhaseGrid::MarkCircleRows(Vector2 center, float radius, uint32_t mask, uint32_t* bits) const {
    if (cols_ == 0) return;
    const float reach = radius + smallReach_;
    int r0, r1;
    if (!CellSpan(center.y - reach, center.y + reach, origin_.y, invRow_, rows_, r0, r1)) return;
    // The column span below is computed in floats; a centre off the number line has none.
    if (!std::isfinite(center.x)) return;
    const float reachSq = reach * reach;
    const float* ex = ex_.data();
    const float* ey = ey_.data();
    const float* er = er_.data();
    const uint32_t* ebit = ebit_.data();
    const uint32_t* ehalf = ehalf_.data();
    const uint32_t* emask = emask_.data();
    const uint32_t* start = cellStart_.data();
    const float cx = center.x, cy = center.y;
    // The grid's measures in locals, read once: after each store to bits the compiler could
    // otherwise read some of them again.
    const float ox = origin_.x, oy = origin_.y, rowHeight = rowHeight_, invCol = invCol_;
    const size_t cols = static_cast<size_t>(cols_);
    const float lastCol = static_cast<float>(cols_ - 1);
    const Floats4 vox = Splat(ox), vinvCol = Splat(invCol);
    const Floats4 vlastCol = Splat(lastCol), zeroF = Splat(0.0f);
    const Floats4 leftRight = {-1.0f, 1.0f, -1.0f, 1.0f};
    const Floats4 vx = Splat(cx), vy = Splat(cy), vr = Splat(radius);
    const Ints4 vmask = Splat(static_cast<int32_t>(mask));
    const Ints4 zero = Splat(0);
    // The rows a few at a time: first where each one's run of entries lies, then the runs. The
    // spans of a batch do not wait on one another, nor on the tests, so the processor works
    // them out together, and a run starts as soon as the one before it ends.
    constexpr int kBatch = 8;
    size_t runStart[kBatch], runEnd[kBatch];
    for (int first = r0; first <= r1; first += kBatch) {
        const int count = std::min(kBatch, r1 - first + 1);
        for (int k = 0; k < count; ++k) {
            // Only the cells of this row that the widened circle touches; none when it does
            // not reach the row. (Nothing here is NaN, so the clamps are taken as the
            // processor's min and max.)
            const int r = first + k;
            const float y0 = oy + static_cast<float>(r) * rowHeight;
            const float ny = std::max(std::max(y0 - cy, cy - (y0 + rowHeight)), 0.0f);
            const float halfSq = reachSq - ny * ny;
            const float half = std::sqrt(std::max(halfSq, 0.0f));
            // Both ends at once, in two lanes: so the clamps are single instructions, not
            // branches. Clamped to the grid, the span is never empty.
            const Floats4 vhalf = Splat(half);
            Floats4 ends = (vx + vhalf * leftRight - vox) * vinvCol;
            ends = ends > zeroF ? ends : zeroF;
            ends = ends < vlastCol ? ends : vlastCol;
            const Ints4 span = __builtin_convertvector(ends, Ints4);
            const size_t base = static_cast<size_t>(r) * cols;
            runStart[k] = start[base + static_cast<uint32_t>(span[0])];
            const size_t e = start[base + static_cast<uint32_t>(span[1]) + 1];
            runEnd[k] = halfSq < 0.0f ? runStart[k] : e;
        }
        for (int k = 0; k < count; ++k) {
            // Groups of four; the last group may run into the next cells (or the inert padding
            // at the end): testing an entry exactly is right wherever it lies, and a slot found
            // twice sets the same bit.
            for (size_t i = runStart[k], e = runEnd[k]; i < e; i += 4) {
                const Floats4 dx = Load4(ex + i) - vx;
                const Floats4 dy = Load4(ey + i) - vy;
                const Floats4 rr = Load4(er + i) + vr;
                Ints4 hit = dx * dx + dy * dy <= rr * rr;
                if constexpr (kByLayer) hit &= (Load4(ebit + i) & vmask) != zero;
                // Each lane's outcome (all ones or zero) picks its slot's bit or nothing: no
                // branch on the outcome.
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
    if (cols_ == 0) return {};
    return Rect(origin_.x - smallReach_, origin_.y - smallReach_,
                static_cast<float>(cols_) * colWidth_ + 2 * smallReach_,
                static_cast<float>(rows_) * rowHeight_ + 2 * smallReach_);
}

}  // namespace engine
