/*
 * Reports a broken invariant on stderr and ends the program, flushing first because abort() need
 * not flush streams.
 */
#include "engine/core/Check.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void InvariantBroken(const std::string& what, const char* file, int line) {
    std::fprintf(stderr, "engine invariant broken: %s (%s:%d)\n", what.c_str(), file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine::detail
