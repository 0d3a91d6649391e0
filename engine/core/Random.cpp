/*
 * Expands a seed into four words of state and derives integers, reals and points from the stream
 * they produce. All draws advance that one state through NextU64, so adding, removing or
 * reordering a call changes the results that follow.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {
// Advances x on each call, so Seed gets four different inputs. The mixing is one-to-one, so at
// most one word can be 0, and the all-zero state that xoshiro never leaves cannot arise.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    for (uint64_t& s : s_) s = SplitMix(x);
}

uint64_t Random::NextU64() {
    uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    // Returns without drawing, so an empty range leaves the stream where it was.
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Lemire's method with rejection: unbiased for every span.
    uint64_t threshold = (0 - span) % span;
    __extension__ typedef unsigned __int128 U128;
    for (;;) {
        U128 m = static_cast<U128>(NextU64()) * span;
        // For a span of 6 the threshold is 2^64 mod 6 = 4: low halves 0 to 3 are redrawn, which
        // leaves the same number of inputs for each result.
        if (static_cast<uint64_t>(m) >= threshold) {
            return static_cast<int>(min + static_cast<int64_t>(m >> 64));
        }
    }
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
    return static_cast<float>(UnitFromBits(static_cast<uint32_t>(NextU64() >> 40)));
}

float Random::Range(float min, float max) {
    double t = UnitFromBits(static_cast<uint32_t>(NextU64() >> 40));
    double v = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
    float r = static_cast<float>(v);
    // The ends may come in either order; the clamp catches a result that rounding carried past
    // one.
    float lo = min < max ? min : max, hi = min < max ? max : min;
    return r < lo ? lo : (r > hi ? hi : r);
}

Vector2 Random::insideUnitCircle() {
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    // Area grows with the square of the radius, so without the root points would crowd the centre.
    float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector2 Random::onUnitCircle() {
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace engine
