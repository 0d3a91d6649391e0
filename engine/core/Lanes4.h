#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace engine::lanes {

// Four lanes at a time, in the compiler's portable vector types (SSE2 on desktops, NEON on
// phones), for the hot loops of the physics and the steering. Each lane does exactly the
// arithmetic of the one-at-a-time form.
using Floats4 = float __attribute__((vector_size(16)));
using Ints4 = int32_t __attribute__((vector_size(16)));
using Longs2 = int64_t __attribute__((vector_size(16)));

inline Floats4 Splat(float v) { return Floats4{v, v, v, v}; }
inline Ints4 Splat(int32_t v) { return Ints4{v, v, v, v}; }

inline Floats4 Load4(const float* p) {
    Floats4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline Ints4 Load4(const uint32_t* p) {
    Ints4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline Longs2 Load2(const uint64_t* p) {
    Longs2 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline Floats4 Sqrt4(Floats4 v) {
#if defined(__SSE__)
    return reinterpret_cast<Floats4>(_mm_sqrt_ps(reinterpret_cast<__m128>(v)));
#else
    return Floats4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

// One bit per lane of a comparison's outcome, lane 0 lowest.
inline int Bits4(Ints4 v) {
#if defined(__SSE__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(v));
#else
    return (v[0] & 1) | (v[1] & 2) | (v[2] & 4) | (v[3] & 8);
#endif
}

// All ones in the lanes numbered below count (none when count <= 0, all when it is 4 or more):
// masks off the lanes of a group of four that run past the end of a list.
inline Ints4 LanesBelow(int32_t count) { return Ints4{0, 1, 2, 3} < Splat(count); }

// Lanes of `mask` (all ones or zero) take a, the others b.
inline Floats4 Select(Ints4 mask, Floats4 a, Floats4 b) {
    return reinterpret_cast<Floats4>((mask & reinterpret_cast<Ints4>(a)) | (~mask & reinterpret_cast<Ints4>(b)));
}

}  // namespace engine::lanes
