#include <gtest/gtest.h>

#include <memory>

#include "engine/render/SoftwareRenderer.h"

using engine::DrawQuad;
using engine::Pixel;
using engine::RenderFrame;
using engine::SoftwareRenderer;
using engine::Vector2;

namespace {

const Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
const Pixel kBlack{0, 0, 0, 255};

// A 2x2 texture: top row red, green; bottom row blue, white.
std::shared_ptr<const engine::Image> Checker() {
    engine::Image img(2, 2);
    img.at(0, 0) = kRed;
    img.at(1, 0) = kGreen;
    img.at(0, 1) = kBlue;
    img.at(1, 1) = kWhite;
    return std::make_shared<const engine::Image>(std::move(img));
}

std::shared_ptr<const engine::Image> Solid(Pixel p) { return std::make_shared<const engine::Image>(1, 1, p); }

// A quad with corners (bottom-left first, anticlockwise) and the whole texture on it.
DrawQuad Quad(Vector2 bl, Vector2 br, Vector2 tr, Vector2 tl, Pixel tint = kWhite) {
    DrawQuad q;
    q.v[0] = {bl, {0, 1}, tint};
    q.v[1] = {br, {1, 1}, tint};
    q.v[2] = {tr, {1, 0}, tint};
    q.v[3] = {tl, {0, 0}, tint};
    return q;
}
DrawQuad Box(float x0, float y0, float x1, float y1, Pixel tint = kWhite) { return Quad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, tint); }

struct Canvas {
    SoftwareRenderer r{40, 40};
    RenderFrame f;
    Canvas() {
        f.width = 40;
        f.height = 40;
        f.clearColor = kBlack;
    }
    void Add(const std::shared_ptr<const engine::Image>& tex, const DrawQuad& q, std::optional<engine::ScreenRect> clip = {}) {
        f.batches.push_back({tex, static_cast<uint32_t>(f.quads.size()), 1, clip});
        f.quads.push_back(q);
    }
    Pixel At(int x, int y) {
        return r.PixelAtScreen(x, y);
    }
    void Draw() { r.Render(f); }
};

}  // namespace

TEST(SoftwareRenderer, MapsTexelsUprightAndTurned) {
    Canvas c;
    c.Add(Checker(), Box(0, 0, 20, 20));
    // Turned a quarter anticlockwise: the texture's bottom edge now runs up the right side.
    c.Add(Checker(), Quad({40, 20}, {40, 40}, {20, 40}, {20, 20}));
    c.Draw();
    // The screen counts up from the bottom: the texture's bottom row lies at the bottom.
    EXPECT_EQ(c.At(5, 5), kBlue);
    EXPECT_EQ(c.At(15, 5), kWhite);
    EXPECT_EQ(c.At(5, 15), kRed);
    EXPECT_EQ(c.At(15, 15), kGreen);
    EXPECT_EQ(c.At(35, 25), kBlue);   // bottom-left texel at the bottom-right
    EXPECT_EQ(c.At(35, 35), kWhite);
    EXPECT_EQ(c.At(25, 25), kRed);
    EXPECT_EQ(c.At(25, 35), kGreen);
    EXPECT_EQ(c.At(25, 5), kBlack);   // nothing drawn there
}

TEST(SoftwareRenderer, BlendsTintsAndNeverDrawsASharedEdgeTwice) {
    Canvas c;
    const Pixel halfWhite{255, 255, 255, 128};
    // Two half-transparent quads meeting at x = 20 (and at a fractional edge, x = 10.5).
    c.Add(Solid(kRed), Box(0, 0, 20, 10, halfWhite));
    c.Add(Solid(kRed), Box(20, 0, 40, 10, halfWhite));
    c.Add(Solid(kGreen), Box(0, 20, 10.5f, 30, halfWhite));
    c.Add(Solid(kGreen), Box(10.5f, 20, 30, 30, halfWhite));
    // A tint multiplies the texture.
    c.Add(Solid(kWhite), Box(0, 30, 10, 40, Pixel{255, 128, 0, 255}));
    c.Draw();
    for (int x : {0, 19, 20, 39}) EXPECT_EQ(c.At(x, 5), (Pixel{128, 0, 0, 255})) << x;
    for (int x : {9, 10, 11}) EXPECT_EQ(c.At(x, 25), (Pixel{0, 128, 0, 255})) << x;
    EXPECT_EQ(c.At(5, 35), (Pixel{255, 128, 0, 255}));
}

TEST(SoftwareRenderer, ClipsToTheBatchRectangle) {
    Canvas c;
    c.Add(Solid(kRed), Box(0, 0, 40, 40), engine::ScreenRect{10, 10, 10, 10});
    c.Draw();
    EXPECT_EQ(c.At(10, 10), kRed);
    EXPECT_EQ(c.At(19, 19), kRed);
    EXPECT_EQ(c.At(9, 15), kBlack);
    EXPECT_EQ(c.At(20, 15), kBlack);
    EXPECT_EQ(c.At(15, 20), kBlack);
}

TEST(SoftwareRenderer, DrawsTaperedTwoColourQuadsAsTriangles) {
    Canvas c;
    // A band from x = 0 (red, 20 high) to x = 40 (blue, 4 high).
    DrawQuad q = Quad({0, 10}, {40, 18}, {40, 22}, {0, 30});
    q.v[0].color = q.v[3].color = kRed;
    q.v[1].color = q.v[2].color = kBlue;
    c.Add(Solid(kWhite), q);
    c.Draw();
    Pixel start = c.At(1, 20), end = c.At(38, 20);
    EXPECT_GT(start.r, 230);
    EXPECT_LT(start.b, 25);
    EXPECT_GT(end.b, 230);
    EXPECT_LT(end.r, 25);
    EXPECT_EQ(c.At(1, 12).r > 0, true);   // wide at the start
    EXPECT_EQ(c.At(38, 12), kBlack);      // narrow at the end
}

TEST(SoftwareRenderer, AColourFillBlendsExactlyAsAnyTexturedQuadOfThatColour) {
    // Over every kind of pixel beneath, a fill (a one-texel texture) must give what a larger
    // texture of the same colour gives through the texel-by-texel path.
    engine::Image noise(40, 40);
    uint32_t seed = 3;
    for (Pixel& p : noise.pixels) {
        seed = seed * 1103515245u + 12345u;
        p = {static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16), static_cast<uint8_t>(seed >> 8), 255};
    }
    const auto beneath = std::make_shared<const engine::Image>(std::move(noise));
    for (Pixel texel : {kWhite, Pixel{200, 100, 50, 255}, Pixel{90, 180, 255, 128}}) {
        for (uint8_t alpha : {0, 1, 127, 128, 240, 245, 254, 255}) {
            const Pixel tint{255, 200, 77, alpha};
            Canvas fill, textured;
            for (Canvas* c : {&fill, &textured}) c->Add(beneath, Box(0, 0, 40, 40));
            fill.Add(Solid(texel), Box(2.5f, 3, 37, 38.5f, tint));
            textured.Add(std::make_shared<const engine::Image>(4, 4, texel), Box(2.5f, 3, 37, 38.5f, tint));
            fill.Draw();
            textured.Draw();
            EXPECT_TRUE(fill.r.image().pixels == textured.r.image().pixels) << int(alpha);
        }
    }
}
