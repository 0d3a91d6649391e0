#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// Four lanes of 32 bits at a time (SIMD) for the hot loops of the physics and the steering.
//
// Floats4 and Ints4 hold four lanes; the named operations below (Add, Multiply, Blend, Sqrt,
// Transpose4, ...) work lane by lane, and the usual operators are spelled through them, so a
// formula reads as it does for one value. Every lane does exactly the IEEE arithmetic of the
// one-value form, so four-lane code gives the same results to the last bit.
//
// With GCC or Clang the lanes are the compiler's portable vector types (SSE2 on desktops, NEON
// on phones). Any other compiler, or a build with WIGHTMOOR_SCALAR_LANES defined, gets a plain
// scalar form with the same names and the same results. The two forms live in different inline
// namespaces, so one program may hold both (the test that compares them does).
#if !defined(WIGHTMOOR_SCALAR_LANES) && (defined(__GNUC__) || defined(__clang__))
#define WIGHTMOOR_VECTOR_LANES 1
#if defined(__SSE__)
#include <xmmintrin.h>
#endif
#else
#define WIGHTMOOR_VECTOR_LANES 0
#endif

namespace engine::lanes {

#if WIGHTMOOR_VECTOR_LANES
inline namespace vector_form {
using NativeFloats = float __attribute__((vector_size(16)));
using NativeInts = int32_t __attribute__((vector_size(16)));
using NativeLongs = int64_t __attribute__((vector_size(16)));
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "Pair64 reads lane 0 as the low half");
#else
inline namespace scalar_form {
#endif

// Four floats.
struct Floats4 {
#if WIGHTMOOR_VECTOR_LANES
    NativeFloats v;
#else
    float v[4];
#endif
    float operator[](int lane) const { return v[lane]; }
};

// Four 32-bit integers; comparisons give masks of this type, every bit of a lane set (true)
// or clear (false).
struct Ints4 {
#if WIGHTMOOR_VECTOR_LANES
    NativeInts v;
#else
    int32_t v[4];
#endif
    int32_t operator[](int lane) const { return v[lane]; }
};

// ---- Making and moving -------------------------------------------------------------------

#if WIGHTMOOR_VECTOR_LANES
inline Floats4 Make4(float a, float b, float c, float d) { return {NativeFloats{a, b, c, d}}; }
inline Ints4 Make4(int32_t a, int32_t b, int32_t c, int32_t d) { return {NativeInts{a, b, c, d}}; }
#else
inline Floats4 Make4(float a, float b, float c, float d) { return {{a, b, c, d}}; }
inline Ints4 Make4(int32_t a, int32_t b, int32_t c, int32_t d) { return {{a, b, c, d}}; }
#endif
inline Floats4 Splat(float x) { return Make4(x, x, x, x); }
inline Ints4 Splat(int32_t x) { return Make4(x, x, x, x); }
inline void SetLane(Floats4& a, int lane, float x) { a.v[lane] = x; }

// Reads four values from memory with no alignment asked.
inline Floats4 Load4(const float* p) {
    Floats4 r;
    std::memcpy(&r.v, p, sizeof r.v);
    return r;
}
inline Ints4 Load4(const uint32_t* p) {
    Ints4 r;
    std::memcpy(&r.v, p, sizeof r.v);
    return r;
}
inline void Store4(void* p, Floats4 a) { std::memcpy(p, &a.v, sizeof a.v); }

// The bits of each float as an integer (a positive float's bits order as the float does).
inline Ints4 BitsOf(Floats4 a) {
    Ints4 r;
    std::memcpy(&r.v, &a.v, sizeof r.v);
    return r;
}
inline Floats4 FloatsOf(Ints4 a) {
    Floats4 r;
    std::memcpy(&r.v, &a.v, sizeof r.v);
    return r;
}

#if WIGHTMOOR_VECTOR_LANES

// ---- Arithmetic ----------------------------------------------------------------------------
inline Floats4 Add(Floats4 a, Floats4 b) { return {a.v + b.v}; }
inline Floats4 Subtract(Floats4 a, Floats4 b) { return {a.v - b.v}; }
inline Floats4 Multiply(Floats4 a, Floats4 b) { return {a.v * b.v}; }
inline Floats4 Divide(Floats4 a, Floats4 b) { return {a.v / b.v}; }
inline Floats4 Negate(Floats4 a) { return {-a.v}; }
inline Floats4 Sqrt(Floats4 a) {
#if defined(__SSE__)
    return {reinterpret_cast<NativeFloats>(_mm_sqrt_ps(reinterpret_cast<__m128>(a.v)))};
#else
    return Make4(std::sqrt(a.v[0]), std::sqrt(a.v[1]), std::sqrt(a.v[2]), std::sqrt(a.v[3]));
#endif
}
// a < b ? a : b and a > b ? a : b in each lane, as the processor's min and max instructions
// do: where either is NaN the lane takes b.
inline Floats4 Min(Floats4 a, Floats4 b) { return {a.v < b.v ? a.v : b.v}; }
inline Floats4 Max(Floats4 a, Floats4 b) { return {a.v > b.v ? a.v : b.v}; }
// Rounds toward zero; only for values that fit an int32 (not NaN).
inline Ints4 TruncateToInts(Floats4 a) { return {__builtin_convertvector(a.v, NativeInts)}; }

// ---- Comparisons (a comparison with NaN is false) -------------------------------------------
inline Ints4 Less(Floats4 a, Floats4 b) { return {a.v < b.v}; }
inline Ints4 LessEqual(Floats4 a, Floats4 b) { return {a.v <= b.v}; }
inline Ints4 Greater(Floats4 a, Floats4 b) { return {a.v > b.v}; }
inline Ints4 Equal(Floats4 a, Floats4 b) { return {a.v == b.v}; }
inline Ints4 Less(Ints4 a, Ints4 b) { return {a.v < b.v}; }
inline Ints4 Equal(Ints4 a, Ints4 b) { return {a.v == b.v}; }
inline Ints4 NotEqual(Ints4 a, Ints4 b) { return {a.v != b.v}; }

// ---- Bits ------------------------------------------------------------------------------------
inline Ints4 And(Ints4 a, Ints4 b) { return {a.v & b.v}; }
inline Ints4 Or(Ints4 a, Ints4 b) { return {a.v | b.v}; }
inline Ints4 Not(Ints4 a) { return {~a.v}; }
// Lanes where the mask is set take a, the others b.
inline Floats4 Blend(Ints4 mask, Floats4 a, Floats4 b) {
    const NativeInts ia = reinterpret_cast<NativeInts>(a.v), ib = reinterpret_cast<NativeInts>(b.v);
    return {reinterpret_cast<NativeFloats>((mask.v & ia) | (~mask.v & ib))};
}
// The top bit of each lane, lane 0 lowest: a mask's lanes as four bits.
inline int MoveMask(Ints4 mask) {
#if defined(__SSE__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(mask.v));
#else
    const NativeInts top = reinterpret_cast<NativeInts>(reinterpret_cast<NativeInts>(mask.v) < NativeInts{});
    return (top[0] & 1) | (top[1] & 2) | (top[2] & 4) | (top[3] & 8);
#endif
}

// ---- Shuffles --------------------------------------------------------------------------------
// {a0, b0, a1, b1} and {a2, b2, a3, b3}.
inline Ints4 InterleaveLow(Ints4 a, Ints4 b) { return {__builtin_shufflevector(a.v, b.v, 0, 4, 1, 5)}; }
inline Ints4 InterleaveHigh(Ints4 a, Ints4 b) { return {__builtin_shufflevector(a.v, b.v, 2, 6, 3, 7)}; }
// Lanes 2 * pair (the low half) and 2 * pair + 1 (the high half) as one 64-bit value.
inline uint64_t Pair64(Ints4 a, int pair) { return static_cast<uint64_t>(reinterpret_cast<NativeLongs>(a.v)[pair]); }
// Four rows of four become four columns: afterwards a holds the first lanes of all four, b the
// second lanes, and so on (an array of records into one lane per record, and back).
inline void Transpose4(Floats4& a, Floats4& b, Floats4& c, Floats4& d) {
    const NativeFloats ab01 = __builtin_shufflevector(a.v, b.v, 0, 4, 1, 5);
    const NativeFloats cd01 = __builtin_shufflevector(c.v, d.v, 0, 4, 1, 5);
    const NativeFloats ab23 = __builtin_shufflevector(a.v, b.v, 2, 6, 3, 7);
    const NativeFloats cd23 = __builtin_shufflevector(c.v, d.v, 2, 6, 3, 7);
    a.v = __builtin_shufflevector(ab01, cd01, 0, 1, 4, 5);
    b.v = __builtin_shufflevector(ab01, cd01, 2, 3, 6, 7);
    c.v = __builtin_shufflevector(ab23, cd23, 0, 1, 4, 5);
    d.v = __builtin_shufflevector(ab23, cd23, 2, 3, 6, 7);
}

#else  // the scalar form: the same operations, one lane after another

namespace detail {
template <class R, class A, class F>
R EachLane(A a, A b, F f) {
    R r;
    for (int i = 0; i < 4; ++i) r.v[i] = f(a.v[i], b.v[i]);
    return r;
}
inline int32_t Truth(bool t) { return t ? -1 : 0; }
}  // namespace detail

inline Floats4 Add(Floats4 a, Floats4 b) { return detail::EachLane<Floats4>(a, b, [](float x, float y) { return x + y; }); }
inline Floats4 Subtract(Floats4 a, Floats4 b) {
    return detail::EachLane<Floats4>(a, b, [](float x, float y) { return x - y; });
}
inline Floats4 Multiply(Floats4 a, Floats4 b) {
    return detail::EachLane<Floats4>(a, b, [](float x, float y) { return x * y; });
}
inline Floats4 Divide(Floats4 a, Floats4 b) { return detail::EachLane<Floats4>(a, b, [](float x, float y) { return x / y; }); }
inline Floats4 Negate(Floats4 a) { return {{-a.v[0], -a.v[1], -a.v[2], -a.v[3]}}; }
inline Floats4 Sqrt(Floats4 a) { return {{std::sqrt(a.v[0]), std::sqrt(a.v[1]), std::sqrt(a.v[2]), std::sqrt(a.v[3])}}; }
inline Floats4 Min(Floats4 a, Floats4 b) { return detail::EachLane<Floats4>(a, b, [](float x, float y) { return x < y ? x : y; }); }
inline Floats4 Max(Floats4 a, Floats4 b) { return detail::EachLane<Floats4>(a, b, [](float x, float y) { return x > y ? x : y; }); }
inline Ints4 TruncateToInts(Floats4 a) {
    return {{static_cast<int32_t>(a.v[0]), static_cast<int32_t>(a.v[1]), static_cast<int32_t>(a.v[2]),
             static_cast<int32_t>(a.v[3])}};
}

inline Ints4 Less(Floats4 a, Floats4 b) { return detail::EachLane<Ints4>(a, b, [](float x, float y) { return detail::Truth(x < y); }); }
inline Ints4 LessEqual(Floats4 a, Floats4 b) {
    return detail::EachLane<Ints4>(a, b, [](float x, float y) { return detail::Truth(x <= y); });
}
inline Ints4 Greater(Floats4 a, Floats4 b) {
    return detail::EachLane<Ints4>(a, b, [](float x, float y) { return detail::Truth(x > y); });
}
inline Ints4 Equal(Floats4 a, Floats4 b) {
    return detail::EachLane<Ints4>(a, b, [](float x, float y) { return detail::Truth(x == y); });
}
inline Ints4 Less(Ints4 a, Ints4 b) { return detail::EachLane<Ints4>(a, b, [](int32_t x, int32_t y) { return detail::Truth(x < y); }); }
inline Ints4 Equal(Ints4 a, Ints4 b) {
    return detail::EachLane<Ints4>(a, b, [](int32_t x, int32_t y) { return detail::Truth(x == y); });
}
inline Ints4 NotEqual(Ints4 a, Ints4 b) {
    return detail::EachLane<Ints4>(a, b, [](int32_t x, int32_t y) { return detail::Truth(x != y); });
}

inline Ints4 And(Ints4 a, Ints4 b) { return detail::EachLane<Ints4>(a, b, [](int32_t x, int32_t y) { return x & y; }); }
inline Ints4 Or(Ints4 a, Ints4 b) { return detail::EachLane<Ints4>(a, b, [](int32_t x, int32_t y) { return x | y; }); }
inline Ints4 Not(Ints4 a) { return {{~a.v[0], ~a.v[1], ~a.v[2], ~a.v[3]}}; }
inline Floats4 Blend(Ints4 mask, Floats4 a, Floats4 b) {
    const Ints4 ia = BitsOf(a), ib = BitsOf(b);
    return FloatsOf(Or(And(mask, ia), And(Not(mask), ib)));
}
inline int MoveMask(Ints4 mask) {
    int bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<int>(static_cast<uint32_t>(mask.v[i]) >> 31) << i;
    return bits;
}

inline Ints4 InterleaveLow(Ints4 a, Ints4 b) { return {{a.v[0], b.v[0], a.v[1], b.v[1]}}; }
inline Ints4 InterleaveHigh(Ints4 a, Ints4 b) { return {{a.v[2], b.v[2], a.v[3], b.v[3]}}; }
inline uint64_t Pair64(Ints4 a, int pair) {
    return static_cast<uint64_t>(static_cast<uint32_t>(a.v[2 * pair])) |
           static_cast<uint64_t>(static_cast<uint32_t>(a.v[2 * pair + 1])) << 32;
}
inline void Transpose4(Floats4& a, Floats4& b, Floats4& c, Floats4& d) {
    Floats4* rows[4] = {&a, &b, &c, &d};
    float m[4][4];
    for (int r = 0; r < 4; ++r) {
        for (int c4 = 0; c4 < 4; ++c4) m[c4][r] = rows[r]->v[c4];
    }
    for (int r = 0; r < 4; ++r) std::memcpy(rows[r]->v, m[r], sizeof m[r]);
}

#endif

// ---- Helpers and operators, the same for both forms ---------------------------------------

// All lanes set whose number is below count (none when count <= 0, all from 4): masks off the
// lanes of a group of four that run past the end of a list.
inline Ints4 LanesBelow(int32_t count) { return Less(Make4(0, 1, 2, 3), Splat(count)); }

inline Floats4 operator+(Floats4 a, Floats4 b) { return Add(a, b); }
inline Floats4 operator-(Floats4 a, Floats4 b) { return Subtract(a, b); }
inline Floats4 operator*(Floats4 a, Floats4 b) { return Multiply(a, b); }
inline Floats4 operator/(Floats4 a, Floats4 b) { return Divide(a, b); }
inline Floats4 operator-(Floats4 a) { return Negate(a); }
inline Ints4 operator<(Floats4 a, Floats4 b) { return Less(a, b); }
inline Ints4 operator<=(Floats4 a, Floats4 b) { return LessEqual(a, b); }
inline Ints4 operator>(Floats4 a, Floats4 b) { return Greater(a, b); }
inline Ints4 operator==(Floats4 a, Floats4 b) { return Equal(a, b); }
inline Ints4 operator==(Ints4 a, Ints4 b) { return Equal(a, b); }
inline Ints4 operator!=(Ints4 a, Ints4 b) { return NotEqual(a, b); }
inline Ints4 operator&(Ints4 a, Ints4 b) { return And(a, b); }
inline Ints4 operator|(Ints4 a, Ints4 b) { return Or(a, b); }
inline Ints4 operator~(Ints4 a) { return Not(a); }
inline Ints4& operator&=(Ints4& a, Ints4 b) { return a = And(a, b); }

}  // inline namespace
}  // namespace engine::lanes
