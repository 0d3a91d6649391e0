/*
 * Checks the ranges and repeatability of the random generator. Integer ranges leave out the upper
 * bound and real ranges include it, which callers must keep in mind when they switch between the
 * two. Every generator gets a fixed seed, so a run gives the same draws each time.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

using engine::Random;

TEST(Random, WholeNumbersExcludeTheUpperBound) {
    Random r(5);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        int v = r.Range(1, 101);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 100);
        seen.insert(v);
    }
    // With 5000 even draws, the chance of missing a given value is 0.99 to the power 5000, about
    // 1e-22.
    EXPECT_EQ(seen.size(), 100u);  // every value in [1, 100] comes up
    EXPECT_EQ(r.Range(3, 3), 3);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(r.Range(3, 1), 3);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(r.Range(0, 1), 0);
}

TEST(Random, RealsIncludeBothEnds) {
    Random r(9);
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float x = r.Range(-2.0f, 3.0f);
        ASSERT_GE(x, -2.0f);
        ASSERT_LE(x, 3.0f);
    }
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1.0f - 1e-4f);
    // The ends themselves are reachable: the draws of all zero bits and all one bits.
    EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
    // The divisor must be 0xFFFFFF itself: dividing by 0x1000000 would stop just short of 1.
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFF), 1.0f);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, SameSeedSameSequence) {
    Random a(1234), b(1234), c(1235);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        differs |= x != c.Range(0, 1000);
        EXPECT_EQ(a.insideUnitCircle(), b.insideUnitCircle());
        // The third generator makes the same calls as the others, so a difference comes from its
        // seed and not from its place in the sequence.
        c.insideUnitCircle();
    }
    EXPECT_TRUE(differs);
    Random d(77);
    for (int i = 0; i < 1000; ++i) EXPECT_LE(d.insideUnitCircle().sqrMagnitude(), 1.0f + 1e-6f);
}
