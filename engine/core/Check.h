#pragma once

// Checks of the engine's own invariants: the bookkeeping that must agree for the scene to be
// sound (hook lists and the places they record, handles and their slots) and the calls that
// would break it from inside (stepping the world or freeing objects while a frame walks them).
// In debug and sanitizer builds a broken one prints what broke and where, then stops the
// program; a release build (NDEBUG) compiles them away and pays nothing, so a check must never
// have an effect of its own.
#if defined(NDEBUG)
#define WIGHTMOOR_CHECKS 0
#else
#define WIGHTMOOR_CHECKS 1
#endif

#include <string>

namespace engine::detail {
// Prints "engine invariant broken: <what> (file:line)" to stderr and aborts. `what` is only
// worked out when the check fails, so it may be put together from names and numbers.
[[noreturn]] void InvariantBroken(const std::string& what, const char* file, int line);
}  // namespace engine::detail

#if WIGHTMOOR_CHECKS
#define ENGINE_CHECK(condition, what)                                                    \
    do {                                                                                 \
        if (!(condition)) ::engine::detail::InvariantBroken((what), __FILE__, __LINE__); \
    } while (false)
#else
#define ENGINE_CHECK(condition, what) \
    do {                              \
    } while (false)
#endif
