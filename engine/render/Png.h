#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Image.h"

namespace engine::png {

// PNG writing for screenshots, through libpng: 8-bit RGBA, no interlace. Empty when the image
// is empty or libpng refuses it.
std::vector<uint8_t> Encode(const Image& image);
// Writes the PNG through a temporary file and a rename, so a reader never sees half a file.
bool Save(const std::string& path, const Image& image, std::string* error = nullptr);

}  // namespace engine::png
