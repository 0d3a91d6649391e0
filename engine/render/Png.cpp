#include "engine/render/Png.h"

#include <png.h>

#include <cstdio>
#include <filesystem>

namespace engine::png {

std::vector<uint8_t> Encode(const Image& image) {
    if (image.empty()) return {};
    png_image info{};
    info.version = PNG_IMAGE_VERSION;
    info.width = static_cast<png_uint_32>(image.width);
    info.height = static_cast<png_uint_32>(image.height);
    info.format = PNG_FORMAT_RGBA;  // Pixel is four bytes, r g b a, rows from the top
    static_assert(sizeof(Pixel) == 4);
    const void* pixels = image.pixels.data();
    // The simplified interface reports failures in its result, never by a long jump through
    // our frames. First it measures, then it writes.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&info, nullptr, &size, 0, pixels, 0, nullptr)) {
        png_image_free(&info);
        return {};
    }
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&info, out.data(), &size, 0, pixels, 0, nullptr)) {
        png_image_free(&info);
        return {};
    }
    out.resize(size);
    return out;
}

bool Save(const std::string& path, const Image& image, std::string* error) {
    if (image.empty()) {
        if (error) *error = "the image is empty";
        return false;
    }
    std::vector<uint8_t> bytes = Encode(image);
    if (bytes.empty()) {
        if (error) *error = "cannot encode " + path + " as PNG";
        return false;
    }
    std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (f == nullptr) {
        if (error) *error = "cannot write " + tmp;
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fclose(f) == 0) && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(tmp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(tmp, ec);
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine::png
