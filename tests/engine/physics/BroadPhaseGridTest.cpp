#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/BroadPhaseGrid.h"
#include "engine/physics/SlotBitSet.h"

using engine::BroadPhaseGrid;
using engine::Rect;
using engine::SlotBitSet;
using engine::Vector2;

namespace {

struct Case {
    uint32_t seed;
    int items;
    float spread;       // items lie in [-spread, spread]^2, a few far away or off the number line
    float largeShare;   // items larger than a row, filed in several cells
    float rowHeight;
};

BroadPhaseGrid::Item MakeItem(Vector2 c, float r, uint32_t layerBit) {
    return {c, r, Rect(c.x - r, c.y - r, 2 * r, 2 * r), layerBit};
}

}  // namespace

class BroadPhaseGridMarks : public testing::TestWithParam<Case> {};

// The grid's four-lane circle test, and the bit set it marks, against a test of every filed item
// one at a time with the same arithmetic: the same slots, in slot order, however many a gather
// may take. Loose items (moved, far out, too big) are the caller's and never marked.
TEST_P(BroadPhaseGridMarks, ExactlyTheOverlappingFiledSlotsInOrder) {
    const Case c = GetParam();
    std::mt19937 rng(c.seed);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    std::vector<BroadPhaseGrid::Item> items;
    for (int i = 0; i < c.items; ++i) {
        const uint32_t layerBit = i % 9 == 4 ? 0u : 1u << (rng() % 4);  // some empty slots
        Vector2 at{uniform(-c.spread, c.spread), uniform(-c.spread, c.spread)};
        if (i % 97 == 13) at = {uniform(-9000, 9000), uniform(-9000, 9000)};
        if (i % 131 == 7) at.x = i % 2 == 0 ? NAN : INFINITY;
        const float r = uniform(0.0f, 1.0f) < c.largeShare ? uniform(c.rowHeight, 4 * c.rowHeight) : uniform(0.0f, 0.6f);
        items.push_back(MakeItem(at, r, layerBit));
    }
    BroadPhaseGrid grid;
    grid.SetCellSize(c.rowHeight);
    grid.Build(items);
    for (uint32_t s = 0; s < items.size(); s += 17) grid.Detach(s, s % 2 == 0);  // moved or gone
    std::vector<bool> loose(items.size(), false);
    for (uint32_t s : grid.loose()) loose[s] = true;
    for (uint32_t s = 0; s < items.size(); s += 17) loose[s] = true;

    SlotBitSet bits;
    bits.Fit(items.size());
    std::vector<const BroadPhaseGrid::Item*> table;
    for (const auto& it : items) table.push_back(&it);
    for (int q = 0; q < 200; ++q) {
        const Vector2 center{uniform(-c.spread - 2, c.spread + 2), uniform(-c.spread - 2, c.spread + 2)};
        const float radius = uniform(0.0f, 4.0f);
        const uint32_t mask = q % 3 == 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(rng() % 16);
        std::vector<uint32_t> want;
        for (uint32_t s = 0; s < items.size(); ++s) {
            const BroadPhaseGrid::Item& it = items[s];
            if (loose[s] || (it.layerBit & mask) == 0) continue;
            const float dx = it.center.x - center.x, dy = it.center.y - center.y, rr = it.radius + radius;
            if (dx * dx + dy * dy <= rr * rr) want.push_back(s);
        }
        grid.MarkCircle(center, radius, mask, bits);
        if (q % 2 == 0) {
            const auto got = bits.TakeSlots();
            ASSERT_EQ(std::vector<uint32_t>(got.begin(), got.end()), want) << "query " << q;
        } else {
            // Into a buffer of a few places, or of more than any query finds.
            std::vector<const BroadPhaseGrid::Item*> out(q % 4 == 1 ? 3 : items.size());
            out.resize(bits.TakeEntries<const BroadPhaseGrid::Item>(table, out.data(), out.size()));
            ASSERT_EQ(out.size(), std::min(want.size(), q % 4 == 1 ? size_t{3} : items.size())) << "query " << q;
            for (size_t k = 0; k < out.size(); ++k) ASSERT_EQ(out[k], &items[want[k]]) << "query " << q;
        }
        // A gather leaves the set empty for the next query.
        ASSERT_TRUE(bits.TakeSlots().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, BroadPhaseGridMarks,
                         testing::Values(Case{1, 300, 10.0f, 0.0f, 3.0f},     // small ones only
                                         Case{2, 1000, 12.0f, 0.05f, 3.0f},   // with large ones
                                         Case{3, 2000, 20.0f, 0.02f, 0.5f},   // many cells, window clipped
                                         Case{4, 61, 5.0f, 0.1f, 2.0f}));     // one word and one slot
