/*
 * Checks text in one pass, a whole sequence at a time: the lead byte fixes the length and the
 * range of the second byte, and later bytes need only be continuation bytes. The index moves past
 * complete sequences only, so a failure reports where the sequence began: 1 for an "a" followed by
 * a cut-off E2 82.
 */
#include "engine/io/Utf8.h"

namespace engine::io {

bool IsValidUtf8(std::string_view text, std::size_t* badAt) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    auto fail = [&] {
        if (badAt != nullptr) *badAt = i;
        return false;
    };
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) lo = 0xA0;       // no overlong forms
            else if (c == 0xED) hi = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) lo = 0x90;       // no overlong forms
            else if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
        } else {
            return fail();
        }
        // The length test comes first, so that s[i + 1] is not read past the end.
        if (i + length > n || s[i + 1] < lo || s[i + 1] > hi) return fail();
        for (std::size_t k = 2; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return fail();
        }
        i += length;
    }
    return true;
}

}  // namespace engine::io
