#pragma once

#include <cstddef>
#include <string_view>

namespace engine::io {

// True when the text is well-formed UTF-8 (no stray continuation bytes, no truncated or
// overlong sequences, no surrogates, nothing above U+10FFFF). When it is not, *badAt (if
// given) is the offset of the first byte at fault.
bool IsValidUtf8(std::string_view text, std::size_t* badAt = nullptr);

}  // namespace engine::io
