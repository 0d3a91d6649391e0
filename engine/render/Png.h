#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Image.h"

namespace engine::png {

// PNG writing for screenshots: 8-bit RGBA, no interlace, zlib data compressed with our own
// deflate (LZ77 matches, fixed Huffman codes). Pixel art and flat UI squeeze well that way.
std::vector<uint8_t> Encode(const Image& image);
// Writes the PNG through a temporary file and a rename, so a reader never sees half a file.
bool Save(const std::string& path, const Image& image, std::string* error = nullptr);

// The pieces, exposed for tests.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);
// A complete zlib stream (header, deflate blocks, Adler-32).
std::vector<uint8_t> ZlibCompress(const uint8_t* data, size_t size);

}  // namespace engine::png
