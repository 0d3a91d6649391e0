#include "app/wightmoor/GameRunner.h"

#include <filesystem>
#include <memory>
#include <ostream>

#include "app/wightmoor/Showcase.h"
#include "app/wightmoor/ShowcaseController.h"
#include "engine/app/Application.h"
#include "engine/app/FramePacer.h"
#include "engine/app/sdl/SdlWindow.h"
#include "engine/core/Format.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/sdl/TtfFont.h"
#include "engine/ui/UISystem.h"

namespace wightmoor {

namespace {

constexpr int kViewWidth = 540;
constexpr int kViewHeight = 1080;
constexpr int kHeadlessFrames = 180;
constexpr int kWindowScreenshotFrames = 60;

bool PrepareDataDir(const Options& o, std::ostream& err) {
    if (o.dataDir.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(o.dataDir, ec);
    if (ec || !std::filesystem::is_directory(o.dataDir)) {
        err << "wightmoor: cannot use the data folder '" << o.dataDir << "'\n";
        return false;
    }
    return true;
}

void Summary(engine::World& world, Showcase& s, std::ostream& out) {
    auto& rs = world.GetSystem<engine::RenderSystem>();
    const engine::RenderFrame& f = rs.lastFrame();
    out << engine::Format("frames: {0}, game time {1:F2} s, real time {2:F2} s\n", world.time().frameCount,
                          world.time().time, world.time().unscaledTime);
    out << engine::Format("scene '{0}': {1} objects, {2} drawables, {3} animated units\n", Showcase::kSceneId,
                          world.scene().objectCount(), rs.renderableCount(), s.zombies.size() + s.knights.size());
    out << engine::Format("particles alive: {0} sparks, {1} embers\n", s.circleSparks->particleCount(),
                          s.embers->particleCount());
    if (!f.quads.empty()) out << engine::Format("last frame: {0} quads in {1} batches\n", f.quads.size(), f.batches.size());
    if (s.controller) {
        out << engine::Format("interface: {0} clicks, {1} summons, selected {2}\n", s.controller->clicks(),
                              s.controller->summons(), s.controller->selected());
    }
}

std::unique_ptr<engine::TtfFont> OpenFont(engine::World& world, std::ostream& err) {
    std::string why;
    auto font = engine::TtfFont::OpenDefault(&why);
    if (!font) err << "wightmoor: " << why << " (text will not show)\n";
    else world.GetSystem<engine::RenderSystem>().SetFont(font.get());
    return font;
}

int RunHeadless(const Options& o, std::ostream& out, std::ostream& err) {
    engine::WorldOptions wo;
    wo.seed = o.seed;
    engine::World world(wo);
    auto font = OpenFont(world, err);
    // Drawing costs time: only a screenshot needs pixels.
    std::unique_ptr<engine::Renderer> backend;
    engine::SoftwareRenderer* software = nullptr;
    if (!o.screenshot.empty()) {
        auto sw = std::make_unique<engine::SoftwareRenderer>(kViewWidth, kViewHeight);
        software = sw.get();
        backend = std::move(sw);
    } else {
        backend = std::make_unique<engine::NullRenderer>(kViewWidth, kViewHeight);
    }
    world.GetSystem<engine::RenderSystem>().SetRenderer(backend.get());
    world.GetSystem<engine::Input>();
    world.GetSystem<engine::ui::UISystem>();
    Showcase showcase;
    showcase.Build(world);
    const int frames = o.frames.value_or(kHeadlessFrames);
    world.RunFrames(frames, 1.0 / 60.0);
    out << "headless run\n";
    Summary(world, showcase, out);
    int code = 0;
    if (software != nullptr) {
        std::string why;
        if (engine::png::Save(o.screenshot, software->image(), &why)) {
            out << "screenshot: " << o.screenshot << " (" << software->width() << "x" << software->height() << ")\n";
        } else {
            err << "wightmoor: " << why << "\n";
            code = 1;
        }
    }
    world.ResetScene();
    return code;
}

int RunWindowed(const Options& o, std::ostream& out, std::ostream& err) {
    engine::WindowSettings ws;
    ws.width = kViewWidth;
    ws.height = kViewHeight;
    ws.vsync = o.vsync;
    std::string why;
    auto window = engine::SdlWindow::Open(ws, &why);
    if (!window) {
        err << "wightmoor: " << why << "\n"
            << "wightmoor: without a display, run with --headless\n";
        return 1;
    }
    engine::WorldOptions wo;
    wo.seed = o.seed;
    engine::World world(wo);
    window->Attach(world);
    auto font = OpenFont(world, err);
    world.GetSystem<engine::ui::UISystem>();
    Showcase showcase;
    showcase.Build(world);
    out << "window: " << window->driverDescription() << "\n";

    std::optional<int> frames = o.frames;
    if (!frames && !o.screenshot.empty()) frames = kWindowScreenshotFrames;
    engine::FramePacer pacer(o.fpsCap);
    auto& app = world.GetSystem<engine::Application>();
    int run = 0, code = 0;
    while (window->PumpEvents(world)) {
        if (!app.shouldRun()) {
            // In the background: no frames, no game time; wake on the next event.
            window->WaitForEvent(100);
            pacer.Reset();
            continue;
        }
        world.Frame(pacer.Tick());
        ++run;
        const bool last = frames && run >= *frames;
        if (last && !o.screenshot.empty()) {
            if (engine::png::Save(o.screenshot, window->ReadPixels(), &why)) {
                out << "screenshot: " << o.screenshot << "\n";
            } else {
                err << "wightmoor: " << why << "\n";
                code = 1;
            }
        }
        window->Present();
        if (last) break;
        pacer.Wait();
    }
    Summary(world, showcase, out);
    world.ResetScene();
    return code;
}

}  // namespace

int RunGame(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.scene != Showcase::kSceneId) {
        err << "wightmoor: unknown scene '" << o.scene << "' (known scenes: " << Showcase::kSceneId << ")\n";
        return 2;
    }
    if (!PrepareDataDir(o, err)) return 1;
    return o.headless ? RunHeadless(o, out, err) : RunWindowed(o, out, err);
}

}  // namespace wightmoor
