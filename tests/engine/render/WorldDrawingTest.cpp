/*
 * Draws small scenes and checks the colours found at chosen world points, along with the camera's
 * conversions between world and screen. The sprite, mask and line tests share the fixture: they
 * place objects, run one frame, then probe pixels. The camera and headless tests build their own
 * worlds because they need other screen sizes or a renderer that draws nothing.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteMask.h"

using engine::Pixel;
using engine::Vector2;
using engine::Vector3;

namespace {
const Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};
}

TEST(Camera, ConvertsBetweenScreenAndWorld) {
    struct Case {
        int w, h;
        float size;
        Vector3 cam;
        Vector2 world, screen;
    };
    // Height alone sets the scale. At 540x1080 and size 21, 1080 / 42 is about 25.714 pixels per
    // unit, so world x = -10 lies 257.143 left of the centre at 270, giving 12.857.
    const std::vector<Case> cases = {
        {540, 1080, 21, {0, 2, -10}, {0, 2}, {270, 540}},          // the battlefield's centre
        {540, 1080, 21, {0, 2, -10}, {-10, -19}, {12.857f, 0}},    // its bottom-left corner
        {540, 1080, 21, {0, 2, -10}, {10, 23}, {527.143f, 1080}},  // its top-right corner
        {1080, 2160, 21, {0, 2, -10}, {10, 23}, {1054.286f, 2160}},
        {200, 100, 5, {3, 0, 0}, {3, 5}, {100, 100}},              // a wide screen shows more sideways
        {200, 100, 5, {3, 0, 0}, {-7, -5}, {0, 0}},
    };
    for (const Case& c : cases) {
        engine::World world(engine::WorldOptions{.logEcho = false});
        world.GetSystem<engine::RenderSystem>().SetScreenSize(c.w, c.h);
        auto* go = world.CreateGameObject("Camera");
        go->transform()->SetPosition(c.cam);
        auto* cam = go->AddComponent<engine::Camera>();
        cam->orthographicSize = c.size;
        Vector2 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f) << c.w << "x" << c.h;
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f) << c.w << "x" << c.h;
        Vector3 back = cam->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-3f);
        EXPECT_NEAR(back.y, c.world.y, 1e-3f);
        // The camera may stand at z = -10, yet the converted point has z = 0.
        EXPECT_EQ(back.z, 0.0f);
        EXPECT_EQ(engine::Camera::main(world), cam);
    }
}

TEST(WorldDrawing, OrdersBySortingOrderThenDepthThenEnableOrder) {
    RenderFixture f;
    // Left: the higher order wins even though it was made first.
    f.Sprite(f.Solid(kRed), {-5, 0, 0}, 2);
    // Made later, so without the sorting order it would cover the red one.
    f.Sprite(f.Solid(kGreen), {-5, 0, 0}, 1);
    // Middle: same order, the nearer (smaller z) wins.
    f.Sprite(f.Solid(kGreen), {0, 0, -1});
    // Made after the green one, so creation order alone would put red on top.
    f.Sprite(f.Solid(kRed), {0, 0, 1});
    // Right: all equal, the later one wins; a disabled one draws nothing.
    f.Sprite(f.Solid(kRed), {5, 0, 0});
    f.Sprite(f.Solid(kBlue), {5, 0, 0});
    // As the last one made, it would hide the blue sprite if it were drawn.
    f.Sprite(f.Solid(kGreen), {5, 0, 0})->SetEnabled(false);
    f.Frame();
    EXPECT_EQ(f.At({-5, 0}), kRed);
    EXPECT_EQ(f.At({0, 0}), kGreen);
    EXPECT_EQ(f.At({5, 0}), kBlue);
    EXPECT_EQ(f.At({0, 5}), kBlack);
}

TEST(WorldDrawing, PlacesSpritesByTransformFlipAndTint) {
    RenderFixture f;
    // A sprite red on its left half, blue on its right.
    engine::Image img(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) img.at(x, y) = x < 8 ? kRed : kBlue;
    }
    // One frame serves all five objects, so differences on screen come from their transforms and
    // renderer settings.
    const engine::Sprite* frame = f.FromImage(std::move(img));

    auto* plain = f.Sprite(frame, {-5, 5, 0});
    auto* flipped = f.Sprite(frame, {5, 5, 0});
    flipped->flipX = true;
    auto* big = f.Sprite(frame, {-5, -5, 0});
    // It spans x = -7 to -3, so the probes at -6.8 and -3.2 sit just inside its edges and would
    // miss an unscaled sprite.
    big->transform()->SetLocalScale({4, 4, 1});  // 4 units wide
    auto* turned = f.Sprite(frame, {5, -5, 0});
    // A positive angle turns anticlockwise: the point 0.25 left of the centre moves to 0.25 below
    // it.
    turned->transform()->SetLocalEulerAngles({0, 0, 90});  // the left half now at the bottom
    auto* tinted = f.Sprite(frame, {0, 5, 0});
    tinted->color = engine::Color(1, 1, 1, 0.5f);
    f.Frame();
    (void)plain;
    EXPECT_EQ(f.At({-5.25f, 5}), kRed);
    EXPECT_EQ(f.At({-4.75f, 5}), kBlue);
    EXPECT_EQ(f.At({4.75f, 5}), kBlue);
    EXPECT_EQ(f.At({5.25f, 5}), kRed);
    EXPECT_EQ(f.At({-6.8f, -5}), kRed);
    EXPECT_EQ(f.At({-3.2f, -5}), kBlue);
    EXPECT_EQ(f.At({5, -5.25f}), kRed);
    EXPECT_EQ(f.At({5, -4.75f}), kBlue);
    // Half of red over the black background gives 128, while the screen's own alpha stays at 255.
    EXPECT_EQ(f.At({-0.25f, 5}), (Pixel{128, 0, 0, 255}));
    // 16 pixels make one unit, centred on (-5, 5), so the lower-left corner is (-5.5, 4.5).
    EXPECT_EQ(plain->worldBounds(), (engine::Rect{-5.5f, 4.5f, 1, 1}));
}

TEST(WorldDrawing, MasksShowTheShapeAndLinesRunBetweenTheirPoints) {
    RenderFixture f;
    // A sprite whose left half is transparent.
    engine::Image img(16, 16);
    for (int y = 0; y < 16; ++y) {
        // Columns 0 to 7 are left as the image was created, which is the transparent half.
        for (int x = 8; x < 16; ++x) img.at(x, y) = kRed;
    }
    auto* go = f.world.CreateGameObject("Statue");
    go->transform()->SetPosition({-5, 0, 0});
    auto* mask = go->AddComponent<engine::SpriteMask>();
    mask->sprite = f.FromImage(std::move(img));
    // Differs from the texture's red, so the probe shows that the mask takes only the shape from
    // its sprite.
    mask->color = engine::Color::FromBytes(100, 100, 110);

    auto* lineGo = f.world.CreateGameObject("Beam");
    auto* line = lineGo->AddComponent<engine::LineRenderer>();
    line->SetPositions({0, -5, 0}, {8, -5, 0});
    // The width is the full thickness. At the start it reaches 1 unit either side of y = -5, so a
    // probe 0.8 below the centre hits; near the end it reaches only about 0.22.
    line->startWidth = 2;
    line->endWidth = 0.4f;
    line->startColor = engine::Color::red();
    line->endColor = engine::Color::blue();
    f.Frame();
    EXPECT_EQ(f.At({-4.75f, 0}), (Pixel{100, 100, 110, 255}));
    EXPECT_EQ(f.At({-5.25f, 0}), kBlack);
    // Both probes lie 0.2 units inside the ends, where a little of the other colour is already
    // mixed in, hence limits instead of exact values.
    Pixel start = f.At({0.2f, -5}), end = f.At({7.8f, -5});
    EXPECT_GT(start.r, 200);
    EXPECT_GT(end.b, 200);
    EXPECT_GT(f.At({0.2f, -5.8f}).r, 150);  // wide at the start
    EXPECT_EQ(f.At({7.8f, -5.8f}), kBlack);  // narrow at the end
    EXPECT_EQ(f.At({-0.5f, -5}), kBlack);    // nothing before the start
}

TEST(WorldDrawing, HeadlessWithoutPixelsBuildsNoFrame) {
    engine::World world(engine::WorldOptions{.logEcho = false});
    engine::NullRenderer null(540, 1080);
    // No screen size is set by hand, so the camera's width of 540 checked below comes from this
    // renderer.
    world.GetSystem<engine::RenderSystem>().SetRenderer(&null);
    world.CreateGameObject("Camera")->AddComponent<engine::Camera>();
    world.CreateGameObject("S")->AddComponent<engine::SpriteRenderer>();
    world.Frame(1.0 / 60);
    EXPECT_TRUE(world.GetSystem<engine::RenderSystem>().lastFrame().quads.empty());
    EXPECT_EQ(engine::Camera::main(world)->pixelWidth(), 540);
}
