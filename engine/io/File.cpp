#include "engine/io/File.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine::io {

std::optional<std::string> ReadTextFile(const std::string& path, std::string* error, std::size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error != nullptr) *error = std::string("cannot open: ") + std::strerror(errno);
        return std::nullopt;
    }
    // Read in slices, so that a limit holds even for a file that grows or lies about its size.
    std::string text;
    char slice[64 * 1024];
    while (in) {
        in.read(slice, sizeof slice);
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got > maxBytes - text.size()) {
            if (error != nullptr) *error = "larger than " + std::to_string(maxBytes) + " bytes";
            return std::nullopt;
        }
        text.append(slice, got);
    }
    if (in.bad()) {
        if (error != nullptr) *error = "read error";
        return std::nullopt;
    }
    return text;
}

}  // namespace engine::io
