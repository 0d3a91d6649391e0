#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../../support/PngRead.h"
#include "engine/render/Png.h"

namespace png = engine::png;

TEST(Png, ChecksumsMatchTheirStandards) {
    const std::string s = "123456789";
    const auto* d = reinterpret_cast<const uint8_t*>(s.data());
    EXPECT_EQ(png::Crc32(d, s.size()), 0xCBF43926u);
    EXPECT_EQ(png::Adler32(d, s.size()), 0x091E01DEu);
    // Adler-32 over more than its overflow-free run.
    std::vector<uint8_t> big(100000, 0xFF);
    uint32_t a = 1, b = 0;
    for (uint8_t v : big) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(png::Adler32(big.data(), big.size()), (b << 16) | a);
}

TEST(Png, WritesImagesThatReadBackExactly) {
    // Runs (long matches), noise (literals) and a repeated row (far matches).
    engine::Image img(300, 40);
    uint32_t seed = 7;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            seed = seed * 1103515245u + 12345u;
            engine::Pixel p = x < 100 ? engine::Pixel{10, 20, 30, 255}
                                      : engine::Pixel{static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16),
                                                      static_cast<uint8_t>(x), static_cast<uint8_t>(y * 6)};
            img.at(x, y) = y % 4 == 3 ? img.at(x, y - 1) : p;
        }
    }
    std::vector<uint8_t> bytes = png::Encode(img);
    auto back = testsupport::DecodePng(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 300);
    EXPECT_EQ(back->height, 40);
    EXPECT_TRUE(back->pixels == img.pixels);
    // Flat pictures compress well.
    engine::Image flat(540, 1080, {27, 20, 38, 255});
    EXPECT_LT(png::Encode(flat).size(), 40000u);  // 2.3 MB of pixels
}

TEST(Png, SaveReportsAFolderThatIsNotThere) {
    std::string why;
    EXPECT_FALSE(png::Save("/nonexistent-folder/x.png", engine::Image(2, 2), &why));
    EXPECT_NE(why.find("cannot write"), std::string::npos);
    EXPECT_FALSE(png::Save("/tmp/empty.png", engine::Image(), &why));
}
