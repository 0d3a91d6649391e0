#pragma once

// Every four-lane operation of engine/core/Lanes4.h run over groups of inputs, each result
// recorded as 32-bit words in one list (floats by their bits, any NaN as one quiet NaN).
// Included after Lanes4.h by a test file of each form, so the list is made once with the
// vector form and once with the scalar form; the functions are static, one copy per form.

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/Lanes4.h"

namespace lanestest {

struct LaneInputs {
    std::vector<float> a, b;       // any floats, NaN and infinities among them
    std::vector<uint32_t> i, j;  // any bits
};

static std::vector<uint32_t> RunLaneOps(const LaneInputs& in) {
    using namespace engine::lanes;
    std::vector<uint32_t> out;
    auto put = [&](Floats4 v) {
        for (int k = 0; k < 4; ++k) out.push_back(std::isnan(v[k]) ? 0x7FC00000u : std::bit_cast<uint32_t>(v[k]));
    };
    auto putInts = [&](Ints4 v) {
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint32_t>(v[k]));
    };
    for (size_t g = 0; g + 4 <= in.a.size(); g += 4) {
        const Floats4 a = Load4(&in.a[g]), b = Load4(&in.b[g]);
        const Ints4 i = Load4(&in.i[g]), j = Load4(&in.j[g]);
        for (Floats4 v : {a + b, a - b, a * b, a / b, -a, Sqrt(a), Min(a, b), Max(a, b)}) put(v);
        for (Ints4 v : {TruncateToInts(Min(Max(a, Splat(-1e9f)), Splat(1e9f))), a < b, a <= b, a > b, a == b, Less(i, j),
                        i == j, i != j, i & j, i | j, ~i}) {
            putInts(v);
        }
        put(Blend(i, a, b));
        out.push_back(static_cast<uint32_t>(MoveMask(i)));
        putInts(LanesBelow(static_cast<int32_t>(in.j[g] % 7) - 2));
        const Ints4 low = InterleaveLow(i, j), high = InterleaveHigh(i, j);
        putInts(low);
        putInts(high);
        for (int pair = 0; pair < 2; ++pair) {
            const uint64_t p = Pair64(high, pair);
            out.push_back(static_cast<uint32_t>(p));
            out.push_back(static_cast<uint32_t>(p >> 32));
        }
        Floats4 r0 = a, r1 = b, r2 = a * b, r3 = a + b;
        Transpose4(r0, r1, r2, r3);
        for (Floats4 v : {r0, r1, r2, r3}) put(v);
        putInts(BitsOf(a));
        put(FloatsOf(i));
        Floats4 set = Make4(in.a[g], 1.0f, -0.0f, in.b[g]);
        SetLane(set, static_cast<int>(in.i[g] % 4), in.b[g + 1]);
        put(set);
        put(Splat(in.a[g + 2]));
        putInts(Splat(static_cast<int32_t>(in.j[g + 3])));
        float stored[4];
        Store4(stored, a * Splat(0.5f));
        put(Load4(stored));
    }
    return out;
}

}  // namespace lanestest
