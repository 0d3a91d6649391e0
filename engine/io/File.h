#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace engine::io {

// Reads a whole file; nothing when it cannot be opened or read, or when it holds more than
// maxBytes (the reason goes to *error). A limit keeps a damaged or hostile file from being read
// whole into memory.
std::optional<std::string> ReadTextFile(const std::string& path, std::string* error = nullptr,
                                        std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

}  // namespace engine::io
