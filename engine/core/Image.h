#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// One pixel, 8 bits a channel, straight (not premultiplied) alpha.
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Pixel&) const = default;
    static Pixel FromColor(Color c) {
        auto ch = [](float v) { return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f)); };
        return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
    }
    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
};

// An RGBA image in memory, rows from the top down. Sprites are cut from images; renderers
// upload them as textures; screenshots are images too.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;  // width * height, row-major, top row first

    Image() = default;
    Image(int w, int h, Pixel fill = {}) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    bool empty() const { return width <= 0 || height <= 0; }
    Pixel& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Pixel& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace engine
