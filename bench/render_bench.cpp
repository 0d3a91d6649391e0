// Cost of drawing the battlefield in software at the game's 540x1080:
//   BM_AnimatedSprites/5000   one world frame with 5,000 animated sprites (1 to 1.5 units tall,
//                             two-frame walk animations, spread over the battlefield): the
//                             animators, the sort, the frame build and the rasterising
//   BM_RasterOnly/5000        rasterising the same frame again, without the world
//   BM_ClearOnly              an empty frame: the cost of clearing 540x1080 pixels
//   BM_TitleFrame             one frame of the game's title page (the shipped scene, its text in
//                             the game's font): the interface, its animators and the rasterising
//   BM_TitleRasterOnly        rasterising that frame again: 20 quads, among them two translucent
//                             colour fills over the whole screen, panels and text
// Aim: under 16 ms per frame on one core; the title page well under that.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/TtfFont.h"
#include "engine/ui/UISystem.h"
#include "game/ContentTypes.h"

namespace {

// A 16x16 two-frame walk cycle with an outline, a body and transparent corners.
std::unique_ptr<engine::SpriteSheet> WalkSheet() {
    auto sheet = std::make_unique<engine::SpriteSheet>();
    engine::Image img(32, 16);
    for (int f = 0; f < 2; ++f) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                int dx = x - 8, dy = y - 8 + f;
                int d = dx * dx + dy * dy;
                if (d < 36) img.at(f * 16 + x, y) = {140, 192, 99, 255};
                else if (d < 56) img.at(f * 16 + x, y) = {26, 16, 32, 255};
            }
        }
    }
    sheet->image = std::make_shared<const engine::Image>(std::move(img));
    engine::SpriteAnimation walk;
    walk.name = "walk";
    walk.framesPerSecond = 6;
    for (int f = 0; f < 2; ++f) {
        auto s = std::make_unique<engine::Sprite>();
        s->image = sheet->image;
        s->x = f * 16;
        s->width = s->height = 16;
        walk.frames.push_back(s.get());
        sheet->frames.push_back(std::move(s));
    }
    sheet->animations.push_back(walk);
    engine::SpriteAnimation idle = walk;
    idle.name = "idle";
    sheet->animations.push_back(idle);
    return sheet;
}

struct Battlefield {
    engine::World world{engine::WorldOptions{.logEcho = false}};
    engine::SoftwareRenderer screen{540, 1080};
    std::unique_ptr<engine::SpriteSheet> sheet = WalkSheet();

    explicit Battlefield(int count) {
        world.GetSystem<engine::RenderSystem>().SetRenderer(&screen);
        auto* cam = world.CreateGameObject("Camera");
        cam->transform()->SetPosition({0, 2, -10});
        cam->AddComponent<engine::Camera>()->orthographicSize = 21;
        engine::Random& r = world.random();
        for (int i = 0; i < count; ++i) {
            auto* go = world.CreateGameObject("Unit");
            go->transform()->SetPosition({r.Range(-10.0f, 10.0f), r.Range(-19.0f, 23.0f), 0});
            float s = r.Range(1.0f, 1.5f);
            go->transform()->SetLocalScale({s, s, 1});
            auto* sr = go->AddComponent<engine::SpriteRenderer>();
            sr->flipX = (i & 1) != 0;
            sr->sortingOrder = i % 3;
            auto* a = go->AddComponent<engine::Animator>();
            a->sheet = sheet.get();
            a->SetBool("isWalking", true);
        }
        world.Frame(1.0 / 60.0);
    }
};

void BM_AnimatedSprites(benchmark::State& state) {
    Battlefield b(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        b.world.Frame(1.0 / 60.0);
        benchmark::DoNotOptimize(b.screen.image().pixels.data());
    }
    state.counters["quads"] = static_cast<double>(b.world.GetSystem<engine::RenderSystem>().lastFrame().quads.size());
}
BENCHMARK(BM_AnimatedSprites)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_RasterOnly(benchmark::State& state) {
    Battlefield b(static_cast<int>(state.range(0)));
    engine::RenderFrame frame = b.world.GetSystem<engine::RenderSystem>().lastFrame();
    engine::SoftwareRenderer other(540, 1080);
    for (auto _ : state) {
        other.Render(frame);
        benchmark::DoNotOptimize(other.image().pixels.data());
    }
}
BENCHMARK(BM_RasterOnly)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ClearOnly(benchmark::State& state) {
    engine::SoftwareRenderer r(540, 1080);
    engine::RenderFrame empty;
    empty.width = 540;
    empty.height = 1080;
    for (auto _ : state) {
        r.Render(empty);
        benchmark::DoNotOptimize(r.image().pixels.data());
    }
}
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMillisecond);

// The game scene on its title page, drawn in software with the game's font.
struct TitlePage {
    engine::TypeRegistry types;
    std::unique_ptr<engine::AssetDatabase> db;
    engine::World world{engine::WorldOptions{.logEcho = false}};
    engine::SoftwareRenderer screen{540, 1080};
    std::unique_ptr<engine::TtfFont> font = engine::TtfFont::OpenDefault();

    TitlePage() {
        game::RegisterContentTypes(types);
        db = std::make_unique<engine::AssetDatabase>(types);
        db->Load(WIGHTMOOR_SOURCE_DIR "/content");
        auto& rs = world.GetSystem<engine::RenderSystem>();
        rs.SetRenderer(&screen);
        rs.SetFont(font.get());
        world.GetSystem<engine::Input>();
        world.GetSystem<engine::ui::UISystem>();
        db->settings().ApplyTo(world);
        db->InstantiateScene("scenes/game", world.scene());
        world.RunFrames(60, 1.0 / 60.0);  // past the start-up, onto the title page
    }
    ~TitlePage() { world.ResetScene(); }
};

void BM_TitleFrame(benchmark::State& state) {
    TitlePage t;
    for (auto _ : state) {
        t.world.Frame(1.0 / 60.0);
        benchmark::DoNotOptimize(t.screen.image().pixels.data());
    }
    state.counters["quads"] = static_cast<double>(t.world.GetSystem<engine::RenderSystem>().lastFrame().quads.size());
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond);

void BM_TitleRasterOnly(benchmark::State& state) {
    TitlePage t;
    engine::RenderFrame frame = t.world.GetSystem<engine::RenderSystem>().lastFrame();
    engine::SoftwareRenderer other(540, 1080);
    for (auto _ : state) {
        other.Render(frame);
        benchmark::DoNotOptimize(other.image().pixels.data());
    }
    state.counters["quads"] = static_cast<double>(frame.quads.size());
}
BENCHMARK(BM_TitleRasterOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
