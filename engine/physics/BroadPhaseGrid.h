#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/UniformGrid.h"
#include "engine/core/Vector2.h"
#include "engine/physics/SlotBitSet.h"

namespace engine {

// The uniform grid that finds the colliders near a point, an area or a ray (the broad phase).
// It holds copies of each collider's centre, bounding radius and layer bit, sorted by cell so
// that one row of cells is one run of memory, and is rebuilt in one pass whenever physics steps
// (or when many colliders have moved). Between rebuilds, a collider that moves or goes away
// leaves the grid and is looked at from a short "loose" list until the next rebuild, so a query
// never sees a stale position and a single move costs nothing more than that.
//
// Small colliders (bounding radius up to a row's height) are filed once, by their centre; queries
// widen their reach by the largest such radius. Larger ones are filed in every cell their
// bounds cover; colliders that would cover very many cells, or lie outside the area the grid
// spans, stay loose. Everything is addressed by the collider's slot number in physics.
class BroadPhaseGrid {
public:
    // One collider as the grid sees it; layerBit 0 marks an empty slot.
    struct Item {
        Vector2 center;
        float radius = 0.0f;  // of the circle around the collider
        Rect bounds;
        uint32_t layerBit = 0;
    };

    // The height of a row of cells. Columns are narrower (kColumnsPerRow to a row), so a query
    // reads few runs of memory (one per row) that still hug its shape from side to side.
    static constexpr float kColumnsPerRow = 4.0f;
    float cellSize() const { return rowHeight_; }
    void SetCellSize(float size) { rowHeight_ = size > 1e-3f ? size : 1e-3f; }

    // Files every item (the slot number is its place in the span).
    void Build(std::span<const Item> items);
    // The slot has moved, changed or gone: its entries go inert and, unless it is gone, it
    // joins the loose list. Slots added since the last Build are passed here too.
    void Detach(uint32_t slot, bool gone);
    // Slots the grid does not file: added or moved since the last Build, or too big or too far
    // out to file. Gone slots may still be listed; callers skip them.
    const std::vector<uint32_t>& loose() const { return loose_; }

    // Sets the bit of every filed slot whose circle overlaps the circle (centre, radius) and
    // whose layer bit is in the mask. Loose slots are left to the caller.
    void MarkCircle(Vector2 center, float radius, uint32_t mask, SlotBitSet& bits) const;
    // Calls visit(slot) for every filed entry with a layer bit in the mask in the cells that an
    // area can reach (a slot filed in several cells may come more than once).
    template <class F>
    void ForEachNear(const Rect& area, uint32_t mask, F&& visit) const;
    // The same for the cells a segment from a to b can reach.
    template <class F>
    void ForEachAlongSegment(Vector2 a, Vector2 b, uint32_t mask, F&& visit) const;
    // The area the filed entries cover (grown by the widest small radius), for clipping rays.
    Rect coverage() const;

private:
    static constexpr uint32_t kLoose = 0xFFFFFFFFu;
    static constexpr uint32_t kSpread = 0xFFFFFFFEu;  // filed in several cells

    template <bool kByLayer>
    void MarkCircleRows(Vector2 center, float radius, uint32_t mask, uint32_t* bits) const;
    template <class F>
    void VisitRow(int row, int firstCol, int lastCol, uint32_t mask, F& visit) const;
    // Room for that many entries and the inert padding after them.
    void ResizeEntries(size_t entries);
    // Clears the grid, leaving every item loose.
    void BuildEmpty(std::span<const Item> items);
    // Files one entry at a place of the sorted arrays.
    void Put(uint32_t at, uint32_t slot, const Item& it);

    float rowHeight_ = 3.0f;
    UniformGrid cells_;
    float smallReach_ = 0.0f;  // the widest radius among the colliders filed by centre
    // Entries, sorted by cell. An inert entry (its slot moved or went, or padding) has layer
    // bit 0 and a centre x of NaN, so the circle test fails it without reading the layer bit.
    std::vector<float> ex_, ey_, er_;
    std::vector<uint32_t> ebit_, eslot_;
    // The slot of each entry as a half of a query's bit set and the bit within it.
    std::vector<uint32_t> ehalf_, emask_;
    uint32_t filedLayers_ = 0;  // the layer bits of all entries filed by the last Build
    // Per slot: its single entry, kSpread with its cell rectangle, or kLoose.
    std::vector<uint32_t> entryOf_;
    std::vector<int32_t> spreadCells_;  // per spread slot: first col, first row, last col, last row
    std::vector<uint32_t> spreadIndex_;  // per slot: place in spreadCells_ / 4
    std::vector<uint32_t> loose_;
    std::vector<float> scratch_;
};

template <class F>
void BroadPhaseGrid::VisitRow(int row, int firstCol, int lastCol, uint32_t mask, F& visit) const {
    const uint32_t e = cells_.RunEnd(row, lastCol);
    for (uint32_t i = cells_.RunBegin(row, firstCol); i < e; ++i) {
        if ((ebit_[i] & mask) != 0) visit(eslot_[i]);
    }
}

template <class F>
void BroadPhaseGrid::ForEachNear(const Rect& area, uint32_t mask, F&& visit) const {
    if (cells_.empty()) return;
    int c0, c1, r0, r1;
    if (!cells_.ColumnSpan(area.x - smallReach_, area.xMax() + smallReach_, c0, c1)) return;
    if (!cells_.RowSpan(area.y - smallReach_, area.yMax() + smallReach_, r0, r1)) return;
    for (int r = r0; r <= r1; ++r) VisitRow(r, c0, c1, mask, visit);
}

template <class F>
void BroadPhaseGrid::ForEachAlongSegment(Vector2 a, Vector2 b, uint32_t mask, F&& visit) const {
    if (cells_.empty()) return;
    const float t = smallReach_;
    int r0, r1;
    if (!cells_.RowSpan(std::min(a.y, b.y) - t, std::max(a.y, b.y) + t, r0, r1)) return;
    const float dy = b.y - a.y;
    for (int r = r0; r <= r1; ++r) {
        // The part of the segment inside this row's band (grown by the reach), then its x span.
        float y0 = cells_.origin().y + static_cast<float>(r) * cells_.cellHeight() - t;
        float y1 = y0 + cells_.cellHeight() + 2.0f * t;
        float s0 = 0.0f, s1 = 1.0f;
        if (std::fabs(dy) > 1e-12f) {
            s0 = (y0 - a.y) / dy;
            s1 = (y1 - a.y) / dy;
            if (s0 > s1) std::swap(s0, s1);
            s0 = std::max(s0, 0.0f);
            s1 = std::min(s1, 1.0f);
            if (s0 > s1) continue;
        }
        float xa = a.x + (b.x - a.x) * s0;
        float xb = a.x + (b.x - a.x) * s1;
        int c0, c1;
        if (!cells_.ColumnSpan(std::min(xa, xb) - t, std::max(xa, xb) + t, c0, c1)) continue;
        VisitRow(r, c0, c1, mask, visit);
    }
}

}  // namespace engine
