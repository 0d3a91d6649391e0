#pragma once

#include <cstdint>

#include "engine/core/World.h"

namespace testsupport {

// The world options of a test: the log keeps every message for the test to read and echoes
// none, and the seed is fixed (1 unless given), so the world's random draws repeat.
inline engine::WorldOptions QuietWorld(uint64_t seed = 1) {
    engine::WorldOptions o;
    o.seed = seed;
    o.logEcho = false;
    return o;
}

}  // namespace testsupport
