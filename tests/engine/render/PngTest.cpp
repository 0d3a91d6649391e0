/*
 * Checks the PNG writer by decoding its output and comparing pixels, so colour lost under low
 * alpha would show as a mismatch. A generated picture covers the round trip, a stored byte array
 * ties today's output to an older file, and the last test covers failures. Comparisons are on
 * pixels, not file bytes, since two encoders may compress one picture differently.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../../support/PngRead.h"
#include "engine/render/Png.h"

namespace png = engine::png;

namespace {

// A 3x2 picture as the game's screenshots were written before libpng wrote them (our own
// deflate, fixed codes): what it shows must read the same, alpha straight, top row first.
const std::vector<uint8_t> kEarlierScreenshot = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x9D, 0x74, 0x66, 0x1A, 0x00, 0x00, 0x00,
    0x1D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x01, 0x63, 0xF8, 0xCF, 0x00, 0x44, 0xFF, 0x19, 0x1A, 0x40, 0x14, 0x03,
    0x97, 0x88, 0x9C, 0xC6, 0x89, 0x14, 0x23, 0xC6, 0xFF, 0x40, 0x00, 0x00, 0x72, 0xD3, 0x0A, 0x3C, 0x9A, 0x4D,
    0x5A, 0xA5, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82,
};

// The expected content of the stored bytes. The pixels with alpha 0 and 1 keep strong colours,
// which premultiplying would destroy.
engine::Image EarlierPicture() {
    engine::Image img(3, 2);
    img.at(0, 0) = {255, 0, 0, 255};
    img.at(1, 0) = {0, 255, 0, 128};
    img.at(2, 0) = {0, 0, 255, 0};
    img.at(0, 1) = {10, 20, 30, 40};
    img.at(1, 1) = {200, 100, 50, 1};
    img.at(2, 1) = {255, 255, 255, 255};
    return img;
}

}  // namespace

TEST(Png, WritesImagesThatReadBackExactly) {
    // Runs, noise, a repeated row and every level of alpha: nothing is premultiplied or lost.
    engine::Image img(300, 40);
    // A fixed seed gives the same noise on each run; the unsigned arithmetic simply wraps.
    uint32_t seed = 7;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            seed = seed * 1103515245u + 12345u;
            engine::Pixel p = x < 100 ? engine::Pixel{10, 20, 30, 255}
                                      : engine::Pixel{static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16),
                                                      static_cast<uint8_t>(x), static_cast<uint8_t>(y * 6)};
            // Rows 3, 7 and so on copy the row above, so y - 1 is never negative here.
            img.at(x, y) = y % 4 == 3 ? img.at(x, y - 1) : p;
        }
    }
    std::vector<uint8_t> bytes = png::Encode(img);
    auto back = testsupport::DecodePng(bytes);
    // Stops the test before an empty result is dereferenced.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 300);
    EXPECT_EQ(back->height, 40);
    EXPECT_TRUE(back->pixels == img.pixels);
    // Flat pictures compress well.
    engine::Image flat(540, 1080, {27, 20, 38, 255});
    // The limit is under 2% of the raw 540 x 1080 x 4 bytes.
    EXPECT_LT(png::Encode(flat).size(), 40000u);  // 2.3 MB of pixels
}

TEST(Png, ShowsWhatEarlierScreenshotsShowed) {
    const engine::Image picture = EarlierPicture();
    auto earlier = testsupport::DecodePng(kEarlierScreenshot);
    ASSERT_TRUE(earlier.has_value());
    EXPECT_TRUE(earlier->pixels == picture.pixels);
    auto now = testsupport::DecodePng(png::Encode(picture));
    ASSERT_TRUE(now.has_value());
    EXPECT_TRUE(now->pixels == picture.pixels);
}

TEST(Png, SaveReportsAFolderThatIsNotThere) {
    std::string why;
    EXPECT_FALSE(png::Save("/nonexistent-folder/x.png", engine::Image(2, 2), &why));
    EXPECT_NE(why.find("cannot write"), std::string::npos);
    // An image without pixels fails to save, and encodes to no bytes at all.
    EXPECT_FALSE(png::Save("/tmp/empty.png", engine::Image(), &why));
    EXPECT_TRUE(png::Encode(engine::Image()).empty());
}
