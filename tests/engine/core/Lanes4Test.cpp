#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "LaneOps.h"

namespace lanestest {
std::vector<uint32_t> RunScalarLaneOps(const LaneInputs& in);
}

using namespace engine::lanes;

namespace {

// Random floats of every size and sign, with zeros of both signs, NaN, infinities and
// subnormals among them; random bits, with all-ones and all-zero masks among them.
lanestest::LaneInputs Inputs(uint32_t seed, size_t count) {
    std::mt19937 rng(seed);
    const float special[] = {0.0f, -0.0f, 1.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), INFINITY, -INFINITY,
                             std::numeric_limits<float>::denorm_min(), 3e38f, -1e-30f};
    lanestest::LaneInputs in;
    for (size_t k = 0; k < count; ++k) {
        auto any = [&]() {
            if (rng() % 4 == 0) return special[rng() % std::size(special)];
            return std::ldexp(std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng), static_cast<int>(rng() % 40) - 20);
        };
        in.a.push_back(any());
        in.b.push_back(rng() % 5 == 0 ? in.a.back() : any());
        const uint32_t mask = rng() % 2 == 0 ? 0xFFFFFFFFu : 0u;
        in.i.push_back(rng() % 3 == 0 ? static_cast<uint32_t>(rng()) : mask);
        in.j.push_back(rng() % 4 == 0 ? in.i.back() : static_cast<uint32_t>(rng()));
    }
    return in;
}

bool Same(float a, float b) { return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

}  // namespace

// The scalar form is what a compiler without vector extensions builds (and what
// WIGHTMOOR_SCALAR_LANES asks for): every operation must give the vector form's results.
TEST(Lanes4, ScalarFormMatchesVectorForm) {
    EXPECT_EQ(WIGHTMOOR_VECTOR_LANES, 1) << "this compiler builds only the scalar form: nothing is compared";
    for (uint32_t seed : {1u, 2u, 3u}) {
        const lanestest::LaneInputs in = Inputs(seed, 4000);
        const std::vector<uint32_t> vector = lanestest::RunLaneOps(in), scalar = lanestest::RunScalarLaneOps(in);
        ASSERT_EQ(vector.size(), scalar.size());
        for (size_t k = 0; k < vector.size(); ++k) ASSERT_EQ(vector[k], scalar[k]) << "seed " << seed << ", word " << k;
    }
}

// What the operations mean, where a reader could guess wrong: NaN in min and max, the lanes of
// a mask, the order of a transpose.
TEST(Lanes4, KnownAnswers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Floats4 a = Make4(nan, 1.0f, -0.0f, 3.0f), b = Make4(2.0f, nan, 0.0f, -3.0f);
    const Floats4 lo = Min(a, b), hi = Max(a, b);
    const float wantLo[] = {2.0f, nan, 0.0f, -3.0f}, wantHi[] = {2.0f, nan, 0.0f, 3.0f};
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(Same(lo[k], wantLo[k])) << k;  // the second operand where either is NaN, or on a tie
        EXPECT_TRUE(Same(hi[k], wantHi[k])) << k;
    }
    EXPECT_EQ(MoveMask(a < b), 0b0000);
    EXPECT_EQ(MoveMask(a > b), 0b1000);
    EXPECT_EQ(MoveMask(a == b), 0b0100);  // -0 equals 0; NaN equals nothing
    EXPECT_EQ(MoveMask(LanesBelow(-1)), 0b0000);
    EXPECT_EQ(MoveMask(LanesBelow(3)), 0b0111);
    EXPECT_EQ(MoveMask(LanesBelow(9)), 0b1111);
    EXPECT_TRUE(Same(Blend(Make4(-1, 0, -1, 0), a, b)[2], -0.0f));
    Floats4 r0 = Make4(0.0f, 1.0f, 2.0f, 3.0f), r1 = Make4(4.0f, 5.0f, 6.0f, 7.0f);
    Floats4 r2 = Make4(8.0f, 9.0f, 10.0f, 11.0f), r3 = Make4(12.0f, 13.0f, 14.0f, 15.0f);
    Transpose4(r0, r1, r2, r3);
    const Floats4 rows[] = {r0, r1, r2, r3};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_EQ(rows[r][c], static_cast<float>(4 * c + r));
    }
    EXPECT_EQ(Pair64(InterleaveLow(Make4(1, 2, 3, 4), Make4(5, 6, 7, 8)), 1), uint64_t{6} << 32 | 2);
    EXPECT_EQ(TruncateToInts(Make4(-1.9f, 1.9f, 0.0f, 7.5f))[0], -1);
}
