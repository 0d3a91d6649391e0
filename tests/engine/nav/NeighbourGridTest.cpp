#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/nav/NeighbourGrid.h"

using engine::NeighbourGrid;
using engine::Vector2;

namespace {

// The nearest `count` within range by brute force, nearest first, ties by index.
std::vector<uint32_t> Reference(const std::vector<Vector2>& pts, uint32_t self, float range, int count) {
    std::vector<std::pair<float, uint32_t>> all;
    for (uint32_t i = 0; i < pts.size(); ++i) {
        if (i == self) continue;
        const float d2 = (pts[i] - pts[self]).sqrMagnitude();
        if (d2 <= range * range) all.push_back({d2, i});
    }
    std::sort(all.begin(), all.end());
    std::vector<uint32_t> out;
    for (size_t i = 0; i < all.size() && static_cast<int>(i) < count; ++i) out.push_back(all[i].second);
    return out;
}

struct Case {
    uint32_t seed;
    int points;
    float spread;  // points fill a square of this side; a few lie far outside
    float cell;
    float range;  // within one cell, within two, and beyond
    int count;
    // A few points far outside: the grid keeps a window and files them in its border cells.
    // Without them a dense crowd gets columns narrower than its rows.
    bool farPoints = true;
};

class NeighbourGridMatches : public testing::TestWithParam<Case> {};

TEST_P(NeighbourGridMatches, BruteForceInOrder) {
    const Case c = GetParam();
    std::mt19937 rng(c.seed);
    std::uniform_real_distribution<float> u(-c.spread * 0.5f, c.spread * 0.5f);
    std::vector<Vector2> pts;
    for (int i = 0; i < c.points; ++i) {
        // Some points on top of each other and on cell borders, to test ties.
        if (i % 17 == 3 && i > 0) {
            pts.push_back(pts[static_cast<size_t>(i - 1)]);
        } else if (i % 13 == 5) {
            pts.push_back({std::round(u(rng)) * c.cell, std::round(u(rng)) * c.cell});
        } else {
            pts.push_back({u(rng), u(rng)});
        }
    }
    if (c.farPoints) {
        pts.push_back({5000.0f, 3.0f});
        pts.push_back({5000.5f, 3.0f});
        pts.push_back({-3.0f, -7000.0f});
    }
    NeighbourGrid grid;
    grid.Build(pts, c.cell);
    uint32_t idx[64];
    float d2[64];
    for (uint32_t s = 0; s < pts.size(); ++s) {
        const int n = grid.Nearest(s, c.range, c.count, idx, d2);
        const std::vector<uint32_t> want = Reference(pts, s, c.range, c.count);
        ASSERT_EQ(std::vector<uint32_t>(idx, idx + n), want) << "point " << s;
        for (int m = 0; m < n; ++m) EXPECT_EQ(d2[m], (pts[idx[m]] - pts[s]).sqrMagnitude());
        // A first try that is too short even when doubled, that falls short where twice it
        // holds enough, that reaches exactly to the furthest wanted (ties on its edge), or that
        // holds more: the answer never changes.
        const float furthest = n > 0 ? std::sqrt(d2[n - 1]) : 0.5f;
        const float tries[] = {0.01f, furthest * 0.6f, furthest, c.range * 0.6f};
        for (float firstTry : tries) {
            const int m = grid.Nearest(s, c.range, c.count, idx, d2, firstTry);
            ASSERT_EQ(std::vector<uint32_t>(idx, idx + m), want) << "point " << s << ", first try " << firstTry;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, NeighbourGridMatches,
                         testing::Values(Case{1, 400, 20.0f, 1.0f, 0.9f, 10},   // range in one cell
                                         Case{2, 400, 20.0f, 1.0f, 2.0f, 10},   // two cells
                                         Case{3, 400, 20.0f, 1.0f, 3.5f, 10},   // beyond: rows trimmed
                                         Case{4, 600, 10.0f, 0.5f, 1.0f, 64},   // dense, keeps all
                                         Case{5, 300, 40.0f, 2.0f, 4.0f, 3},    // sparse, few wanted
                                         Case{6, 3000, 30.0f, 0.2f, 0.4f, 10},  // window clipped
                                         Case{7, 600, 12.0f, 0.8f, 1.6f, 6},    // a few of many
                                         Case{8, 500, 10.0f, 1.0f, 2.0f, 8},    // eight of many
                                         // A packed crowd (narrow columns), and a looser one.
                                         Case{9, 3000, 10.0f, 0.8f, 1.6f, 6, false},
                                         Case{10, 800, 20.0f, 0.8f, 1.6f, 6, false},
                                         Case{11, 3000, 10.0f, 0.4f, 2.0f, 10, false}));  // range beyond two rows

}  // namespace
