#pragma once

#include <optional>
#include <string>

namespace engine::io {

// Reads a whole file; nothing when it cannot be opened or read (the reason goes to *error).
std::optional<std::string> ReadTextFile(const std::string& path, std::string* error = nullptr);

}  // namespace engine::io
