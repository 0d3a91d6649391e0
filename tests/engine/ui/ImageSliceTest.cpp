// Nine-slice pictures: where each piece lands and what part of the texture it shows, borders
// that shrink when the rectangle is too small for them, the frame kept at its size on screen
// whatever the element's size, the border as content writes it, and a button's pictures for
// pressed and not interactable.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../content/ContentFixture.h"
#include "UIFixture.h"
#include "engine/render/SoftwareRenderer.h"

using engine::Rect;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::SliceLayout;

namespace {

// A 6x4 frame standing second in a 12x4 sheet (so texture coordinates are not the frame's own),
// with a border of 2 left, 1 bottom, 1 right, 1 top.
engine::Sprite SecondFrame(std::shared_ptr<engine::Image> sheet) {
    engine::Sprite s;
    s.image = std::move(sheet);
    s.x = 6;
    s.width = 6;
    s.height = 4;
    s.border = {.left = 2, .bottom = 1, .right = 1, .top = 1};
    return s;
}

std::vector<Rect> Screens(const SliceLayout& l) {
    std::vector<Rect> out;
    for (int i = 0; i < l.count; ++i) out.push_back(l.pieces[static_cast<size_t>(i)].screen);
    return out;
}

}  // namespace

TEST(ImageSlice, PiecesKeepTheBorderAndStretchTheMiddle) {
    const engine::Sprite s = SecondFrame(std::make_shared<engine::Image>(12, 4));
    struct Case {
        const char* what;
        Rect rect;
        float k;  // screen pixels per sprite pixel
        bool fillCenter, flipX;
        std::vector<Rect> screens;  // bottom row first, left to right
    };
    const Case cases[] = {
        {"room for the borders", {10, 20, 100, 50}, 3, true, false,
         {{10, 20, 6, 3}, {16, 20, 91, 3}, {107, 20, 3, 3},
          {10, 23, 6, 44}, {16, 23, 91, 44}, {107, 23, 3, 44},
          {10, 67, 6, 3}, {16, 67, 91, 3}, {107, 67, 3, 3}}},
        {"no middle", {0, 0, 30, 30}, 2, false, false,
         {{0, 0, 4, 2}, {4, 0, 24, 2}, {28, 0, 2, 2}, {0, 2, 4, 26}, {28, 2, 2, 26},
          {0, 28, 4, 2}, {4, 28, 24, 2}, {28, 28, 2, 2}}},
        // 9 pixels of border across 6: both sides shrink by 2/3 and meet; 6 down 4 likewise.
        {"too small: the borders meet", {0, 0, 6, 4}, 3, true, false,
         {{0, 0, 4, 2}, {4, 0, 2, 2}, {0, 2, 4, 2}, {4, 2, 2, 2}}},
        {"mirrored", {0, 0, 20, 10}, 1, true, true,
         {{18, 0, 2, 1}, {1, 0, 17, 1}, {0, 0, 1, 1},
          {18, 1, 2, 8}, {1, 1, 17, 8}, {0, 1, 1, 8},
          {18, 9, 2, 1}, {1, 9, 17, 1}, {0, 9, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SliceLayout l = Image::Slice(c.rect, s, c.k, c.fillCenter, c.flipX);
        const std::vector<Rect> got = Screens(l);
        ASSERT_EQ(got.size(), c.screens.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.screens[i].x, 1e-4) << i;
            EXPECT_NEAR(got[i].y, c.screens[i].y, 1e-4) << i;
            EXPECT_NEAR(got[i].width, c.screens[i].width, 1e-4) << i;
            EXPECT_NEAR(got[i].height, c.screens[i].height, 1e-4) << i;
        }
    }
    // The texture: the bottom-left corner is the frame's columns 6-7 and its last row; the
    // middle the frame's inner 3x2 pixels; mirrored, the corner's columns run backwards.
    const SliceLayout l = Image::Slice({0, 0, 100, 50}, s, 3);
    EXPECT_EQ(l.pieces[0].uvMin, Vector2(6.0f / 12, 3.0f / 4));
    EXPECT_EQ(l.pieces[0].uvMax, Vector2(8.0f / 12, 4.0f / 4));
    EXPECT_EQ(l.pieces[4].uvMin, Vector2(8.0f / 12, 1.0f / 4));
    EXPECT_EQ(l.pieces[4].uvMax, Vector2(11.0f / 12, 3.0f / 4));
    EXPECT_EQ(l.pieces[8].uvMin, Vector2(11.0f / 12, 0.0f));
    EXPECT_EQ(l.pieces[8].uvMax, Vector2(12.0f / 12, 1.0f / 4));
    const SliceLayout m = Image::Slice({0, 0, 100, 50}, s, 3, true, true);
    EXPECT_EQ(m.pieces[0].uvMin.x, 8.0f / 12);
    EXPECT_EQ(m.pieces[0].uvMax.x, 6.0f / 12);
    // A side without a border has no pieces; a rectangle of no size none at all.
    engine::Sprite bare = s;
    bare.border = {.left = 0, .bottom = 0, .right = 0, .top = 2};
    EXPECT_EQ(Image::Slice({0, 0, 50, 50}, bare, 1).count, 2);
    EXPECT_EQ(Image::Slice({0, 0, 0, 50}, s, 1).count, 0);
}

TEST(ImageSlice, OnScreenTheFrameKeepsItsWidthAtEverySize) {
    // A 5x5 picture: a one-pixel red frame round a white middle, drawn at 4 screen pixels a
    // picture pixel: the red band is 4 pixels wide on a small panel and on a large one.
    auto pixels = std::make_shared<engine::Image>(5, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            const bool edge = x == 0 || y == 0 || x == 4 || y == 4;
            pixels->at(x, y) = edge ? engine::Pixel{255, 0, 0, 255} : engine::Pixel{255, 255, 255, 255};
        }
    }
    engine::Sprite frame;
    frame.image = pixels;
    frame.width = frame.height = 5;
    frame.border = {1, 1, 1, 1};
    for (float size : {40.0f, 400.0f}) {
        SCOPED_TRACE(size);
        UIFixture f;
        engine::SoftwareRenderer screen{1080, 1920};
        f.world.GetSystem<engine::RenderSystem>().SetRenderer(&screen);
        Image* img = f.Panel("Panel", {100, 100, size, size});
        img->sprite = &frame;
        img->imageType = engine::ui::ImageType::Sliced;
        img->borderScale = 4;
        f.Frame();
        // Screen rows run down from the top: the panel's bottom edge is row 1919 - 100.
        const int left = 100, bottom = 1919 - 100, mid = bottom - static_cast<int>(size / 2);
        auto red = [&](int x, int y) {
            const engine::Pixel p = screen.image().at(x, y);
            return p.r > 200 && p.g < 50;
        };
        auto white = [&](int x, int y) { return screen.image().at(x, y).g > 200; };
        for (int x = left; x < left + 4; ++x) EXPECT_TRUE(red(x, mid)) << x;
        EXPECT_TRUE(white(left + 5, mid));
        EXPECT_TRUE(red(left + static_cast<int>(size / 2), bottom - 2));
        EXPECT_TRUE(white(left + static_cast<int>(size / 2), bottom - 5));
    }
}

TEST(ImageSlice, ABorderIsReadFromTheSpriteFileAndBadOnesAreReported) {
    const std::string rows = R"("rows": ["aaaa", "abba", "aaaa"])";
    auto sprite = [&](const std::string& border) {
        return R"({"type": "Sprite", "palette": {"a": "#FF0000", "b": "#FFFFFF"}, )" + rows + R"(, "border": )" + border + "}";
    };
    contenttest::Loaded good = contenttest::LoadContent({{"s.json", sprite(R"({"left": 1, "right": 2, "top": 1})")}});
    ASSERT_EQ(good.problems, std::vector<std::string>{});
    const engine::Sprite* s = good.db->Get<engine::Sprite>("s");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->border.left, 1);
    EXPECT_EQ(s->border.right, 2);
    EXPECT_EQ(s->border.top, 1);
    EXPECT_EQ(s->border.bottom, 0);
    struct Bad {
        const char* border;
        const char* problem;
    };
    const Bad bad[] = {
        {R"({"left": 3, "right": 2})", "s.json: $.border: left and right borders together are wider than the sprite (4 pixels)"},
        {R"({"top": 2, "bottom": 2})", "s.json: $.border: top and bottom borders together are taller than the sprite (3 pixels)"},
        {R"({"left": -1})", "s.json: $.border.left: left goes from 0 to 4 pixels"},
        {R"({"top": 1.5})", "s.json: $.border.top: top goes from 0 to 3 pixels"},
        {R"({"top": "1"})", "s.json: $.border.top: expected a whole number of pixels, found a string"},
        {R"({"inside": 1})", "s.json: $.border.inside: unknown member \"inside\""},
    };
    for (const Bad& b : bad) {
        contenttest::Loaded l = contenttest::LoadContent({{"s.json", sprite(b.border)}});
        ASSERT_FALSE(l.problems.empty()) << b.border;
        EXPECT_EQ(l.problems.front(), b.problem);
    }
}

TEST(ImageSlice, AButtonShowsItsPressedAndDisabledPictures) {
    UIFixture f;
    engine::Sprite raised, pushed, flat;
    int clicks = 0;
    engine::ui::Button* b = f.CountingButton("B", {100, 100, 200, 100}, clicks);
    auto* img = b->GetComponent<Image>();
    img->sprite = &raised;
    b->pressedSprite = &pushed;
    b->disabledSprite = &flat;
    f.Frame();
    EXPECT_EQ(img->shownSprite(), &raised);
    f.Press({150, 150});
    EXPECT_EQ(img->shownSprite(), &pushed);
    f.MoveTo({600, 600});  // dragged off it: no longer pressed in
    EXPECT_EQ(img->shownSprite(), &raised);
    f.Release({600, 600});
    b->interactable = false;
    f.Frame();
    EXPECT_EQ(img->shownSprite(), &flat);
    b->interactable = true;
    f.Frame();
    EXPECT_EQ(img->shownSprite(), &raised);
    EXPECT_EQ(clicks, 0);
}
