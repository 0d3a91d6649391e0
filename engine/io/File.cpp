#include "engine/io/File.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine::io {

std::optional<std::string> ReadTextFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error != nullptr) *error = std::string("cannot open: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        if (error != nullptr) *error = "read error";
        return std::nullopt;
    }
    return ss.str();
}

}  // namespace engine::io
