/*
 * Decodes PNG bytes with libpng's simplified API, giving an empty optional when the file can't be
 * opened or libpng rejects the data.
 */
#pragma once

// Reads a PNG file back through libpng, as RGBA pixels, so tests can check a saved screenshot.
#include <png.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Image.h"

namespace testsupport {

inline std::optional<engine::Image> DecodePng(const std::vector<uint8_t>& bytes) {
    png_image info{};
    info.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&info, bytes.data(), bytes.size())) return std::nullopt;
    // Set between the two calls: the first fills in the file's own format, and the second converts
    // to the one asked for here.
    info.format = PNG_FORMAT_RGBA;
    engine::Image img(static_cast<int>(info.width), static_cast<int>(info.height));
    // A row stride of 0 means tightly packed rows, so 540 pixels take 2160 bytes.
    if (!png_image_finish_read(&info, nullptr, img.pixels.data(), 0, nullptr)) {
        png_image_free(&info);
        return std::nullopt;
    }
    return img;
}

inline std::optional<engine::Image> ReadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from parsing as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodePng(bytes);
}

}  // namespace testsupport
