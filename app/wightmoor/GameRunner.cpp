#include "app/wightmoor/GameRunner.h"

#include <chrono>
#include <cmath>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <ostream>

#include "app/wightmoor/Boot.h"
#include "app/wightmoor/InputScript.h"
#include "engine/app/Application.h"
#include "engine/app/FramePacer.h"
#include "engine/app/sdl/SdlWindow.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/DataFolder.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/File.h"
#include "engine/io/sdl/SdlDataFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/sdl/TtfFont.h"
#include "engine/ui/UISystem.h"
#include "game/ContentTypes.h"
#include "game/GameContentCheck.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStats.h"
#include "game/bot/Bot.h"
#include "game/bot/Replay.h"
#include "game/showcase/ShowcaseController.h"
#include "game/skirmish/Skirmish.h"

namespace wightmoor {

namespace {

constexpr int kViewWidth = 540;
constexpr int kViewHeight = 1080;
constexpr int kHeadlessFrames = 180;
constexpr int kWindowScreenshotFrames = 60;

bool PrepareDataDir(const Options& o, std::ostream& err) {
    if (o.dataDir.empty()) {
        engine::io::UseSdlDataFolder();
        return true;
    }
    engine::io::SetPersistentDataPath(o.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(o.dataDir, ec);
    if (ec || !std::filesystem::is_directory(o.dataDir)) {
        err << "wightmoor: cannot use the data folder '" << o.dataDir << "'\n";
        return false;
    }
    return true;
}

// The scene the game starts in when no --scene is given, once the boot scene has loaded it.
constexpr const char* kGameScene = game::kGameSceneId;

// The content the game runs on: loaded before the world starts for a --scene, or in the
// background behind the boot scene's loading page for the game itself.
struct Content {
    engine::TypeRegistry types;
    std::unique_ptr<engine::AssetDatabase> db;
    std::string sceneId;
    bool boot = false;
    // The music rendering behind the game (only when there is a sound device); declared after
    // the database, so it is waited for before the clips go.
    mutable std::future<void> musicRender;
};

std::string NoGameScene(const std::string& id) {
    return "wightmoor: the content has no scene '" + id + "' to start the game in\n";
}

std::string KnownScenes(const engine::AssetDatabase& db) {
    std::string names;
    for (const std::string& id : db.ids()) {
        if (db.HasScene(id)) names += (names.empty() ? "" : ", ") + id;
    }
    return names.empty() ? "none" : names;
}

// Prints the content's problems, one a line; the game goes on with what loaded.
void PrintProblems(const Content& c, std::ostream& err) {
    const auto problems = c.db->problems().Sorted();
    for (const engine::ContentProblem& p : problems) err << "wightmoor: content: " << p.ToString() << "\n";
    if (!problems.empty()) err << "wightmoor: " << problems.size() << " content problem(s); playing on\n";
}

// 0 when the content is loaded (or its loading handed to the boot scene) and the scene found;
// otherwise the exit code.
int LoadContent(const Options& o, Content& c, std::ostream& err) {
    std::error_code ec;
    if (!std::filesystem::is_directory(o.contentDir, ec)) {
        err << "wightmoor: no content folder at '" << o.contentDir
            << "' (run from the game's folder, or give --content DIR)\n";
        return 1;
    }
    game::RegisterContentTypes(c.types);
    c.db = std::make_unique<engine::AssetDatabase>(c.types);
    // The bot, a recording and a replay start on the game scene at once, with the content loaded
    // before the first frame: a run then goes the same way every time, however long loading takes.
    const bool driven = o.autoplay || !o.record.empty() || !o.replay.empty();
    if (o.scene.empty() && !o.skirmish && !driven) {
        c.boot = true;  // the boot scene loads the content
        c.sceneId = kGameScene;
        // Said before the first frame, not only once the loading page is through: a run of a
        // few frames would otherwise end as if the game had started.
        if (!std::filesystem::is_regular_file(std::filesystem::path(o.contentDir) / (c.sceneId + ".json"), ec)) {
            err << NoGameScene(c.sceneId);
            return 1;
        }
        return 0;
    }
    c.db->Load(o.contentDir);
    PrintProblems(c, err);
    if (o.skirmish) return 0;  // the skirmish builds its own battlefield
    // "showcase" is short for "scenes/showcase".
    c.sceneId = driven ? kGameScene : o.scene;
    if (!c.db->HasScene(c.sceneId) && c.db->HasScene("scenes/" + o.scene)) c.sceneId = "scenes/" + o.scene;
    if (driven && !c.db->HasScene(c.sceneId)) {
        err << NoGameScene(c.sceneId);
        return 1;
    }
    if (!c.db->HasScene(c.sceneId)) {
        err << "wightmoor: unknown scene '" << o.scene << "' (known scenes: " << KnownScenes(*c.db) << ")\n"
            << Usage();
        return 2;
    }
    return 0;
}

void StartScene(engine::World& world, const Content& c) {
    c.db->settings().ApplyTo(world);
    world.GetSystem<engine::Input>();
    world.GetSystem<engine::ui::UISystem>();
    c.db->InstantiateScene(c.sceneId, world.scene());
    // Tunes render on first use; with a device, render them all now behind the game so a
    // change of music never holds a frame.
    if (world.GetSystem<engine::AudioMixer>().backend().isDevice()) {
        std::vector<const engine::AudioClip*> clips;
        for (const std::string& id : c.db->ids()) clips.push_back(c.db->Get<engine::AudioClip>(id));
        c.musicRender = engine::RenderClipsInBackground(std::move(clips));
    }
}

// The application is quitting: recorded without an entry action, so nothing that is switched
// off while the world is torn down counts as happening in a battle.
void Quit(engine::World& world) {
    if (game::GameManager* gm = game::GameManager::Instance.get()) gm->SetGameState(game::GameState::AppQuitting);
    world.ResetScene();
}

// Starts the world: the --scene at once, or the boot scene that loads the game. Returns the
// boot (null for a --scene); `failed` turns true if the loaded content has no game scene.
std::unique_ptr<Boot> Begin(engine::World& world, const Options& o, const Content& c, std::ostream& err,
                            bool& failed) {
    if (!c.boot) {
        StartScene(world, c);
        return nullptr;
    }
    world.GetSystem<engine::Input>();
    return std::make_unique<Boot>(world, *c.db, o.contentDir, [&world, &c, &err, &failed] {
        PrintProblems(c, err);
        if (!c.db->HasScene(c.sceneId)) {
            err << NoGameScene(c.sceneId);
            failed = true;
            return;
        }
        StartScene(world, c);
    });
}

// Saves the picture and says where; false, with the reason on err, when it cannot be written.
bool SaveScreenshot(const std::string& path, const engine::Image& image, std::ostream& out, std::ostream& err) {
    std::string why;
    if (!engine::png::Save(path, image, &why)) {
        err << "wightmoor: " << why << "\n";
        return false;
    }
    out << "screenshot: " << path << " (" << image.width << "x" << image.height << ")\n";
    return true;
}

void Summary(engine::World& world, const Content& c, std::ostream& out) {
    auto& rs = world.GetSystem<engine::RenderSystem>();
    const engine::RenderFrame& f = rs.lastFrame();
    out << engine::Format("frames: {0}, game time {1:F2} s, real time {2:F2} s\n", world.time().frameCount,
                          world.time().time, world.time().unscaledTime);
    out << engine::Format("scene '{0}': {1} objects, {2} drawables\n", c.sceneId, world.scene().objectCount(),
                          rs.renderableCount());
    out << engine::Format("audio: {0}, {1} voices playing\n", world.GetSystem<engine::AudioMixer>().backend().name(),
                          world.GetSystem<engine::AudioMixer>().voices().playingCount());
    if (!f.quads.empty()) out << engine::Format("last frame: {0} quads in {1} batches\n", f.quads.size(), f.batches.size());
    if (game::GameManager* gm = game::GameManager::Instance.get()) {
        const game::GameStats* stats = game::GameStats::Instance.get();
        out << engine::Format("game: {0}, battle {1:F0} s\n", DescribeEnum(gm->GetGameState()).NameOf(static_cast<int64_t>(gm->GetGameState())),
                              stats != nullptr ? stats->BattleDuration : 0.0f);
    }
    for (auto* controller : world.scene().FindObjectsOfType<game::ShowcaseController>()) {
        out << engine::Format("interface: {0} clicks, {1} summons, selected {2}\n", controller->clicks(),
                              controller->summons(), controller->selected());
    }
}

// With --profile: the frames' cost, phase by phase, one JSON object a line.
void PrintProfile(const engine::World& world, std::ostream& out) {
    if (!world.profile().enabled()) return;
    out << "profile: " << world.profile().frames() << " frames\n" << world.profile().ToJsonLines();
}

std::unique_ptr<engine::TtfFont> OpenFont(engine::World& world, std::ostream& err) {
    std::string why;
    auto font = engine::TtfFont::OpenDefault(&why);
    if (!font) err << "wightmoor: " << why << " (text will not show)\n";
    else world.GetSystem<engine::RenderSystem>().SetFont(font.get());
    return font;
}

// How long a scripted run waits for the boot scene to bring the game scene up: ten minutes
// of frames, far beyond any loading, so a run that never gets there still ends.
constexpr int kBootFramesAllowed = 36000;

int RunHeadless(const Options& o, const Content& c, const InputScript* script, std::ostream& out, std::ostream& err) {
    engine::WorldOptions wo;
    wo.seed = o.seed;
    engine::World world(wo);
    world.profile().SetEnabled(o.profile);
    auto font = OpenFont(world, err);
    // Drawing costs time: only a screenshot needs pixels.
    std::unique_ptr<engine::Renderer> backend;
    engine::SoftwareRenderer* software = nullptr;
    if (!o.screenshot.empty() || (script != nullptr && script->hasScreenshots())) {
        auto sw = std::make_unique<engine::SoftwareRenderer>(kViewWidth, kViewHeight);
        software = sw.get();
        backend = std::move(sw);
    } else {
        backend = std::make_unique<engine::NullRenderer>(kViewWidth, kViewHeight);
    }
    world.GetSystem<engine::RenderSystem>().SetRenderer(backend.get());
    bool failed = false;
    std::unique_ptr<Boot> boot = Begin(world, o, c, err, failed);
    // Without --frames a script runs to its last step; the scene's frames count from the first
    // frame the game scene (or the --scene) plays, so a script does not depend on loading time.
    std::optional<InputScriptPlayer> player;
    if (script != nullptr) player.emplace(*script);
    const bool toScriptEnd = !o.frames && script != nullptr;
    const int frames = o.frames.value_or(toScriptEnd ? script->lastFrame() + kBootFramesAllowed : kHeadlessFrames);
    int sceneFrame = 0;
    for (int i = 0; i < frames && !failed; ++i) {
        const bool sceneUp = !boot || boot->done();
        if (sceneUp && toScriptEnd && sceneFrame >= script->lastFrame()) break;
        if (sceneUp && player) player->BeforeFrame(world, ++sceneFrame);
        world.Frame(1.0 / 60.0);
        if (sceneUp && player) player->AfterFrame(sceneFrame, software != nullptr ? &software->image() : nullptr);
        if (boot) boot->Update();
    }
    if (failed) return 1;
    out << "headless run\n";
    Summary(world, c, out);
    PrintProfile(world, out);
    int code = 0;
    if (player) {
        out << engine::Format("input: {0}, {1} steps, {2} scene frames, {3} pictures\n", script->name,
                              script->steps.size() - player->unplayed(), sceneFrame, player->saved().size());
        for (const std::string& p : player->problems()) err << "wightmoor: input " << p << "\n";
        if (player->unplayed() > 0) {
            err << engine::Format("wightmoor: input {0}: {1} steps come after the last frame and were not played\n",
                                  script->name, player->unplayed());
        }
        if (!player->problems().empty()) code = 1;
    }
    if (software != nullptr && !o.screenshot.empty() && !SaveScreenshot(o.screenshot, software->image(), out, err)) code = 1;
    Quit(world);
    return code;
}

// The game's window at its view size, or null after telling the player why and what to do.
std::unique_ptr<engine::SdlWindow> OpenGameWindow(const Options& o, std::ostream& err) {
    engine::WindowSettings ws;
    ws.width = kViewWidth;
    ws.height = kViewHeight;
    ws.vsync = o.vsync;
    std::string why;
    auto window = engine::SdlWindow::Open(ws, &why);
    if (!window) {
        err << "wightmoor: " << why << "\n"
            << "wightmoor: without a display, run with --headless\n";
    }
    return window;
}

// The platform loop of a window: events into input; while the game is in the foreground, a
// frame of the real time that passed (`frame(dt)`, false to stop at once), presented and paced
// to --fps-cap; in the background no frames and no game time, woken by the next event. With
// --frames (or a --screenshot: after kWindowScreenshotFrames) it stops after that many frames,
// the last one saved as the picture. Returns 1 when the picture could not be saved, else 0.
int RunWindowLoop(engine::SdlWindow& window, engine::World& world, const Options& o, std::ostream& out,
                  std::ostream& err, const std::function<bool(double)>& frame) {
    std::optional<int> frames = o.frames;
    if (!frames && !o.screenshot.empty()) frames = kWindowScreenshotFrames;
    engine::FramePacer pacer(o.fpsCap);
    auto& app = world.GetSystem<engine::Application>();
    int run = 0, code = 0;
    while (window.PumpEvents(world)) {
        if (!app.shouldRun()) {
            window.WaitForEvent(100);
            pacer.Reset();
            continue;
        }
        if (!frame(pacer.Tick())) return code;
        ++run;
        const bool last = frames && run >= *frames;
        if (last && !o.screenshot.empty()) {
            if (!SaveScreenshot(o.screenshot, window.ReadPixels(), out, err)) code = 1;
        }
        window.Present();
        if (last) break;
        pacer.Wait();
    }
    return code;
}

int RunWindowed(const Options& o, const Content& c, std::ostream& out, std::ostream& err) {
    auto window = OpenGameWindow(o, err);
    if (!window) return 1;
    engine::WorldOptions wo;
    wo.seed = o.seed;
    engine::World world(wo);
    world.profile().SetEnabled(o.profile);
    window->Attach(world);
    engine::UseSdlAudio(world);  // without a device the game plays on in silence
    auto font = OpenFont(world, err);
    bool failed = false;
    std::unique_ptr<Boot> boot = Begin(world, o, c, err, failed);
    out << "window: " << window->driverDescription() << "\n";
    int code = RunWindowLoop(*window, world, o, out, err, [&](double dt) {
        world.Frame(dt);
        if (boot) boot->Update();
        return !failed;
    });
    if (failed) return 1;
    Summary(world, c, out);
    PrintProfile(world, out);
    Quit(world);
    return code;
}

// The wall time a battle shown frame by frame took since `started`, and its speed.
void StampSpeed(game::SkirmishResult& r, std::chrono::steady_clock::time_point started) {
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    r.speed = r.wallSeconds > 0 ? r.battleTime / r.wallSeconds : 0;
}

// The balance-of-power bar over the battle, when the content has one.
void AddBalanceOfPower(engine::World& world, const Content& c) {
    if (const engine::GameObject* bar = c.db->FindTemplate("templates/ui/balance_of_power")) {
        world.GetSystem<engine::ui::UISystem>();
        world.scene().Instantiate(*bar);
    }
}

// The battlefield seen whole: 20 x 42 world units around its centre.
void AddBattlefieldCamera(engine::World& world) {
    engine::GameObject* go = world.CreateGameObject("Main Camera");
    go->transform()->SetPosition({0.0f, 2.0f, -10.0f});
    go->AddComponent<engine::Camera>()->orthographicSize = 21.0f;
}

void PrintLogErrors(engine::World& world, std::ostream& err) {
    for (const auto& m : world.log().messages()) {
        if (m.level == engine::LogLevel::Error) err << "wightmoor: " << m.text << "\n";
    }
}

int RunSkirmish(const Options& o, const Content& c, std::ostream& out, std::ostream& err) {
    const game::SkirmishSetup& setup = o.skirmishSetup;
    std::unique_ptr<engine::SdlWindow> window;
    if (!o.headless) {
        window = OpenGameWindow(o, err);
        if (!window) return 1;
    }
    engine::WorldOptions wo;
    wo.seed = setup.seed;
    wo.logEcho = false;
    engine::World world(wo);
    world.profile().SetEnabled(o.profile);
    c.db->settings().ApplyTo(world);
    std::unique_ptr<engine::TtfFont> font;
    if (window) {
        window->Attach(world);
        engine::UseSdlAudio(world);
        font = OpenFont(world, err);
        AddBattlefieldCamera(world);
    }
    int code = 0;
    {
        game::Skirmish skirmish(world, *c.db);
        if (std::string why = skirmish.Check(setup); !why.empty()) {
            err << "wightmoor: " << why << "\n";
            code = 2;
        } else if (!window && !o.screenshot.empty()) {
            // A picture of the battle after some frames at the speed of play, then the report so far.
            auto software = std::make_unique<engine::SoftwareRenderer>(kViewWidth, kViewHeight);
            world.GetSystem<engine::RenderSystem>().SetRenderer(software.get());
            font = OpenFont(world, err);
            AddBattlefieldCamera(world);
            AddBalanceOfPower(world, c);
            skirmish.Deploy(setup);
            const auto started = std::chrono::steady_clock::now();
            for (int i = 0, n = o.frames.value_or(kHeadlessFrames); i < n && !skirmish.Over(); ++i) {
                world.Frame(1.0 / 60.0);
            }
            game::SkirmishResult r = skirmish.Result();
            StampSpeed(r, started);
            if (!SaveScreenshot(o.screenshot, software->image(), out, err)) code = 1;
            out << (setup.json ? game::FormatSkirmishJson(r) : game::FormatSkirmishText(r));
            world.GetSystem<engine::RenderSystem>().SetRenderer(nullptr);
        } else if (!window) {
            skirmish.SetHeadless(true);
            skirmish.Deploy(setup);
            game::SkirmishResult r = skirmish.Run();
            out << (setup.json ? game::FormatSkirmishJson(r) : game::FormatSkirmishText(r));
        } else {
            AddBalanceOfPower(world, c);
            skirmish.Deploy(setup);
            out << "window: " << window->driverDescription() << "\n";
            auto started = std::chrono::steady_clock::now();
            bool reported = false;
            code = RunWindowLoop(*window, world, o, out, err, [&](double dt) {
                world.Frame(skirmish.Over() ? 0.0 : dt);  // once over, the field stays on show, standing still
                if (skirmish.Over() && !reported) {
                    game::SkirmishResult r = skirmish.Result();
                    StampSpeed(r, started);
                    out << (setup.json ? game::FormatSkirmishJson(r) : game::FormatSkirmishText(r)) << std::flush;
                    reported = true;
                }
                return true;
            });
        }
        PrintLogErrors(world, err);
    }
    if (code != 2) PrintProfile(world, out);
    world.ResetScene();
    return code;
}

// ---- the bot, recordings and replays -----------------------------------------------------------

constexpr const char* kSaveName = "WightmoorSave";
constexpr const char* kUnlocksName = "WightmoorUnlocks";
constexpr size_t kMostSaveBytes = 4u << 20;
// A headless bot run ends after its battle; a run that never gets there still ends after this
// many frames (three hours of play).
constexpr int64_t kMostAutoplayFrames = 3LL * 60 * 60 * 60;

std::string ReadIfThere(const std::string& path) {
    if (!engine::io::FileExists(path)) return "";
    return engine::io::ReadTextFile(path, nullptr, kMostSaveBytes).value_or("");
}

// A folder of the run's own for the save, removed when the run ends.
struct RunFolder {
    std::string path;
    bool Make(std::ostream& err) {
        std::error_code ec;
        path = (std::filesystem::temp_directory_path(ec) /
                ("wightmoor-run-" + std::to_string(::getpid()) + "-" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
                   .string();
        std::filesystem::create_directories(path, ec);
        if (ec) err << "wightmoor: cannot make a folder for the run's save: " << ec.message() << "\n";
        return !ec;
    }
    ~RunFolder() {
        if (path.empty()) return;
        engine::io::SetPersistentDataPath("");
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

bool WriteSaveFiles(const std::string& dir, const std::string& save, const std::string& unlocks, std::ostream& err) {
    std::string why;
    if (!save.empty() && !engine::io::WriteFileAtomic(dir + "/" + kSaveName, save, &why, false)) {
        err << "wightmoor: " << why << "\n";
        return false;
    }
    if (!unlocks.empty() && !engine::io::WriteFileAtomic(dir + "/" + kUnlocksName, unlocks, &why, false)) {
        err << "wightmoor: " << why << "\n";
        return false;
    }
    return true;
}

// The bot, the recorder and the replay, each there when asked for, around every frame.
struct Driver {
    std::unique_ptr<game::Bot> bot;
    std::unique_ptr<game::ReplayRecorder> recorder;
    std::unique_ptr<game::ReplayPlayer> replay;
    int64_t frame = 0;
    size_t battlesTold = 0;
    int begunTold = 0;

    void Before(engine::World& world) {
        ++frame;
        if (recorder) recorder->BeginFrame(frame, world.time().fixedStepCount);
        if (replay) replay->BeforeFrame(world, frame);
        if (bot) bot->BeforeFrame();
    }
    void After(std::ostream& out) {
        if (recorder) recorder->AfterFrame();
        if (replay) replay->AfterFrame();
        if (bot) {
            if (const game::BotBattle* b = bot->fighting(); b != nullptr && begunTold < bot->battlesBegun()) {
                begunTold = bot->battlesBegun();
                out << "battle " << begunTold << ": begins, " << (b->battle.empty() ? std::string("a battle") : b->battle)
                    << " at wanted level " << b->wanted << (b->crisis > 0 ? ", crisis level " + std::to_string(b->crisis) : "")
                    << ", " << (b->necromancer.empty() ? std::string("no necromancer") : b->necromancer) << "\n";
            }
            for (; battlesTold < bot->battles().size(); ++battlesTold) {
                out << game::FormatBotBattle(bot->battles()[battlesTold], static_cast<int>(battlesTold) + 1) << "\n"
                    << std::flush;
            }
        }
    }
};

int RunDriven(const Options& o, const Content& c, const game::Replay* replay, std::ostream& out, std::ostream& err) {
    // Where the save lives: a replay and the bot (unless --data-dir names a folder) play on a
    // copy in a folder of their own, so a player's progress is never the bot's to change.
    RunFolder folder;
    std::string startSave, startUnlocks;
    if (replay != nullptr || (o.autoplay && o.dataDir.empty())) {
        const std::string from = engine::io::PersistentDataPath();
        if (replay != nullptr) {
            startSave = replay->save;
            startUnlocks = replay->unlocks;
        } else {
            startSave = ReadIfThere(from + "/" + kSaveName);
            startUnlocks = ReadIfThere(from + "/" + kUnlocksName);
        }
        if (!folder.Make(err) || !WriteSaveFiles(folder.path, startSave, startUnlocks, err)) return 1;
        engine::io::SetPersistentDataPath(folder.path);
    } else {
        startSave = ReadIfThere(engine::io::PersistentDataPath() + "/" + kSaveName);
        startUnlocks = ReadIfThere(engine::io::PersistentDataPath() + "/" + kUnlocksName);
    }
    const uint64_t seed = replay != nullptr ? replay->seed : o.seed;
    const std::string fingerprint = game::ContentFingerprint(o.contentDir);
    if (replay != nullptr && replay->content != fingerprint) {
        err << "wightmoor: " << o.replay << " was recorded on other content (fingerprint " << replay->content
            << ", this content's is " << fingerprint << "): playing it anyway, but it may not end the same\n";
    }
    std::unique_ptr<engine::SdlWindow> window;
    if (!o.headless) {
        window = OpenGameWindow(o, err);
        if (!window) return 1;
    }
    engine::WorldOptions wo;
    wo.seed = seed;
    engine::World world(wo);
    world.profile().SetEnabled(o.profile);
    std::unique_ptr<engine::Renderer> backend;
    engine::SoftwareRenderer* software = nullptr;  // headless, for a --screenshot of the last frame
    if (window) {
        window->Attach(world);
        engine::UseSdlAudio(world);
    } else if (!o.screenshot.empty() && !o.frames) {
        auto sw = std::make_unique<engine::SoftwareRenderer>(kViewWidth, kViewHeight);
        software = sw.get();
        backend = std::move(sw);
        world.GetSystem<engine::RenderSystem>().SetRenderer(backend.get());
    } else {
        backend = std::make_unique<engine::NullRenderer>(kViewWidth, kViewHeight);
        world.GetSystem<engine::RenderSystem>().SetRenderer(backend.get());
    }
    auto font = OpenFont(world, err);
    StartScene(world, c);

    Driver d;
    if (o.autoplay) {
        const game::BotStrategy strategy = game::ParseBotStrategy(o.strategy).value_or(game::BotStrategy::Greedy);
        d.bot = std::make_unique<game::Bot>(world, strategy, seed);
        out << "autoplay: strategy " << game::BotStrategyId(strategy) << ", seed " << seed << "\n";
    }
    const double frameSeconds = replay != nullptr ? replay->frameSeconds : 1.0 / 60.0;
    if (!o.record.empty()) {
        game::Replay header;
        header.seed = seed;
        header.content = fingerprint;
        header.frameSeconds = frameSeconds;
        header.save = startSave;
        header.unlocks = startUnlocks;
        d.recorder = std::make_unique<game::ReplayRecorder>();
        std::string why;
        if (!d.recorder->Open(o.record, header, &why)) {
            err << "wightmoor: " << why << "\n";
            Quit(world);
            return 1;
        }
        d.recorder->Attach(world);
        if (d.bot) d.bot->hand().onClick = [&d](const std::string& path) { d.recorder->Click(path); };
    }
    if (replay != nullptr) d.replay = std::make_unique<game::ReplayPlayer>(*replay);
    // A recording and a replay run frames of one length, so the game plays the same both times;
    // the bot in a window alone follows the clock.
    const bool fixedFrames = replay != nullptr || !o.record.empty() || o.headless;
    auto over = [&] {
        if (o.frames && d.frame >= *o.frames) return true;
        if (d.replay) return d.frame >= d.replay->lastFrame();
        if (o.headless && d.bot) {
            return (d.bot->backAtTitle() && static_cast<int>(d.bot->battles().size()) >= o.battles) ||
                   d.frame >= kMostAutoplayFrames * o.battles;
        }
        return false;
    };
    int code = 0;
    if (window) {
        out << "window: " << window->driverDescription() << "\n";
        // Frames of a fixed length are shown at the pace they stand for, whatever the display's
        // refresh.
        Options paced = o;
        const int rate = static_cast<int>(std::lround(1.0 / frameSeconds));
        if (fixedFrames && (o.fpsCap == 0 || o.fpsCap > rate)) paced.fpsCap = rate;
        code = RunWindowLoop(*window, world, paced, out, err, [&](double dt) {
            if (over()) return false;
            // Only the bot or the recording is at the controls: the window's own mouse and keys
            // would throw them off.
            if (d.bot || d.replay) world.GetSystem<engine::Input>().DropQueued();
            d.Before(world);
            world.Frame(fixedFrames ? frameSeconds : dt);
            d.After(out);
            return true;
        });
    } else {
        std::unique_ptr<engine::SoftwareRenderer> last;
        while (!over()) {
            // With --frames, only the last frame is drawn, for its picture.
            if (!o.screenshot.empty() && o.frames && d.frame + 1 == *o.frames) {
                last = std::make_unique<engine::SoftwareRenderer>(kViewWidth, kViewHeight);
                software = last.get();
                world.GetSystem<engine::RenderSystem>().SetRenderer(software);
            }
            d.Before(world);
            world.Frame(frameSeconds);
            d.After(out);
        }
        if (software != nullptr && !SaveScreenshot(o.screenshot, software->image(), out, err)) code = 1;
        software = nullptr;
        world.GetSystem<engine::RenderSystem>().SetRenderer(backend.get());
    }
    if (d.recorder) {
        d.recorder->Close();
        d.recorder->Detach(world);
        out << "record: " << o.record << ", " << d.frame << " frames, " << d.recorder->outcomes().size() << " battles\n";
    }
    if (d.bot && d.bot->battles().empty()) out << "autoplay: no battle finished in " << d.frame << " frames\n";
    if (d.replay) {
        out << "replay: " << o.replay << ", " << d.frame << " frames\n";
        for (const std::string& outcome : d.replay->outcomes()) out << "replay: " << outcome << "\n";
        for (const std::string& p : d.replay->problems()) err << "wightmoor: replay " << o.replay << ": " << p << "\n";
        if (d.frame < d.replay->lastFrame()) {
            out << "replay: stopped at frame " << d.frame << " of " << d.replay->lastFrame() << "\n";
        } else if (d.replay->SameOutcome()) {
            out << "replay: the same outcome as recorded\n";
        } else {
            std::string recorded, now;
            for (const std::string& s : replay->outcomes) recorded += (recorded.empty() ? "" : "; ") + s;
            for (const std::string& s : d.replay->outcomes()) now += (now.empty() ? "" : "; ") + s;
            out << "replay: NOT the outcome recorded (recorded: " << (recorded.empty() ? "no battle ended" : recorded)
                << "; now: " << (now.empty() ? "no battle ended" : now) << ")\n";
            code = 1;
        }
    }
    PrintProfile(world, out);
    Quit(world);
    return code;
}

}  // namespace

int RunGame(const Options& o, std::ostream& out, std::ostream& err) {
    // A bad replay is a bad command line: said before anything starts.
    std::optional<game::ParsedReplay> replay;
    if (!o.replay.empty()) {
        replay = game::LoadReplay(o.replay);
        if (!replay->error.empty()) {
            err << "wightmoor: replay " << replay->error << "\n";
            return 2;
        }
    }
    // A bad script is a bad command line: said before anything starts.
    std::optional<ParsedInputScript> script;
    if (!o.input.empty()) {
        script = LoadInputScript(o.input);
        if (!script->error.empty()) {
            err << "wightmoor: input " << script->error << "\n";
            return 2;
        }
    }
    if (!PrepareDataDir(o, err)) return 1;
    Content content;
    if (int code = LoadContent(o, content, err); code != 0) return code;
    if (o.skirmish) return RunSkirmish(o, content, out, err);
    if (o.autoplay || !o.record.empty() || replay) {
        return RunDriven(o, content, replay ? &replay->replay : nullptr, out, err);
    }
    return o.headless ? RunHeadless(o, content, script ? &script->script : nullptr, out, err)
                      : RunWindowed(o, content, out, err);
}

}  // namespace wightmoor
