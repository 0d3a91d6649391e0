#pragma once

#include <cstdint>

#include "engine/core/Vector2.h"

namespace engine {

// The world's one random generator (xoshiro256**, seeded through splitmix64). Every random
// choice of the game draws from it, so a seed reproduces a battle exactly on any machine.
class Random {
public:
    explicit Random(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);

    uint64_t NextU64();
    // A whole number in [min, max): max is never drawn. Returns min when max <= min.
    int Range(int min, int max);
    // A real number in [min, max], both ends included.
    float Range(float min, float max);
    // A real number in [0, 1], both ends included.
    float value();
    // A point inside (or on) the unit circle, uniformly spread over its area.
    Vector2 insideUnitCircle();
    // A point on the unit circle, uniformly spread over its angle.
    Vector2 onUnitCircle();

    // Maps 24 random bits onto [0, 1]: 0 gives 0 and 0xFFFFFF gives 1.
    static double UnitFromBits(uint32_t bits24) { return static_cast<double>(bits24 & 0xFFFFFFu) / 16777215.0; }

private:
    uint64_t s_[4]{};
};

}  // namespace engine
