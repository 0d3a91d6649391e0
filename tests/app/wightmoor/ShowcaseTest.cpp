/*
 * Drives the shipped showcase scene and checks both its pixels and its behaviour. Two tests share
 * a fixture that loads the scene into an in-process world, collects pointers to its objects and
 * runs half a second of frames; they then read the drawn image or queue input and step further
 * frames. Others go through RunGame with an Options value, judging exit code, printed text and the
 * saved PNG, or start the real binary under Xvfb. In the fixture tests input takes effect through
 * the frames run after it is queued, so the order of clicks, frames and checks matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "../../support/PngRead.h"
#include "../../support/XvfbRun.h"
#include "app/wightmoor/GameRunner.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/TtfFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "game/ContentTypes.h"
#include "game/showcase/ShowcaseController.h"
#include "tests/support/SceneOnScreen.h"
#include "tests/support/ShippedContent.h"

using engine::Pixel;
using engine::Rect;
using engine::Vector2;

namespace {

// The expectation does not stop the test: an unknown path is reported by name and comes back as
// null. It covers the object, not the component, so a T absent from an object that was found is
// not reported here.
template <class T>
T* Get(engine::World& world, const char* path) {
    engine::GameObject* go = world.scene().Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->GetComponent<T>() : nullptr;
}

// The showcase scene drawn headless at the game's 540x1080, with the real font: the objects a
// test looks at, found the way a person names them in the scene file.
struct Showcase {
    // Borrowed pointers into the world's scene, to be used only while that world lives. In
    // ShowcaseFixture the world comes from the base class, which is built before this struct and
    // destroyed after it.
    engine::Camera* camera = nullptr;
    game::ShowcaseController* controller = nullptr;
    std::vector<engine::Animator*> zombies, knights;
    engine::SpriteMask* statue = nullptr;
    engine::ParticleSystem* circleSparks = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Text* status = nullptr;
    engine::ui::Button *summonButton = nullptr, *walkButton = nullptr, *attackButton = nullptr;
    engine::ui::Toggle* pauseToggle = nullptr;
    engine::ui::Slider* speedSlider = nullptr;
    engine::ui::ScrollRect* horde = nullptr;
    std::vector<engine::ui::Button*> hordeItems;

    // Returns void because ASSERT_NE leaves the function with a plain return. Objects the
    // controller already refers to are taken from its own fields, the rest are looked up by scene
    // path, so renaming one of those in the scene breaks the lookup.
    void Find(engine::World& w) {
        camera = engine::Camera::main(w);
        controller = w.scene().FindObjectOfType<game::ShowcaseController>();
        ASSERT_NE(controller, nullptr);
        for (auto& z : controller->Zombies) zombies.push_back(z.get());
        for (auto& k : controller->Knights) knights.push_back(k.get());
        statue = Get<engine::SpriteMask>(w, "Statue");
        circleSparks = controller->CircleSparks.get();
        title = Get<engine::ui::Text>(w, "Canvas/Top Bar/Title");
        status = controller->Status.get();
        summonButton = Get<engine::ui::Button>(w, "Canvas/Controls/Buttons/Summon");
        walkButton = Get<engine::ui::Button>(w, "Canvas/Controls/Buttons/Walk");
        attackButton = Get<engine::ui::Button>(w, "Canvas/Controls/Buttons/Attack");
        pauseToggle = Get<engine::ui::Toggle>(w, "Canvas/Controls/Settings/Pause");
        speedSlider = Get<engine::ui::Slider>(w, "Canvas/Controls/Settings/Speed");
        horde = Get<engine::ui::ScrollRect>(w, "Canvas/Horde Panel");
        // The order of children() matters: the tests take front() as an entry in view and back()
        // as one that lies below the viewport until the list is scrolled.
        for (engine::Transform* t : w.scene().Find("Canvas/Horde Panel/Viewport/Content")->transform()->children()) {
            hordeItems.push_back(t->gameObject()->GetComponent<engine::ui::Button>());
        }
    }
};

// A local of this type gives a test a fresh scene, so clicks and pauses in one test do not carry
// over into another.
struct ShowcaseFixture : testsupport::SceneOnScreen {
    Showcase showcase;

    ShowcaseFixture() : SceneOnScreen("scenes/showcase") {
        showcase.Find(world);
        // 30 frames of 1/60 s are half a second of game, enough for sparks to be in the air and
        // the animators to be in their opening states before a test looks.
        world.RunFrames(30, 1.0 / 60.0);
    }
    engine::ui::RectTransform* Rt(engine::Component* c) { return c->GetComponent<engine::ui::RectTransform>(); }
    // The cast drops the fraction, so a point at 270.9 reads pixel column 270.
    Pixel At(Vector2 screenPoint) const {
        return screen.PixelAtScreen(static_cast<int>(screenPoint.x), static_cast<int>(screenPoint.y));
    }
    Pixel AtWorld(Vector2 p) const { return At(showcase.camera->WorldToScreenPoint(p)); }
    // How many pixels in a screen rectangle are close to a colour.
    int Count(const Rect& r, Pixel want, int tolerance = 12) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
                Pixel p = screen.PixelAtScreen(x, y);
                if (std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance && std::abs(p.b - want.b) <= tolerance) ++n;
            }
        }
        return n;
    }
    // Press and release go into separate frames, so the interface sees the button held for one
    // frame before it comes up. A click therefore moves the world on by two frames, which matters
    // to checks on time, particles or sounds.
    void Click(Vector2 p) {
        auto& in = world.GetSystem<engine::Input>();
        in.QueueMouseButton(0, true, p);
        world.Frame(1.0 / 60.0);
        in.QueueMouseButton(0, false, p);
        world.Frame(1.0 / 60.0);
    }
    // Reads the rectangle as it is at the moment of the call; after scrolling, ask again rather
    // than keep an earlier point.
    Vector2 CentreOf(engine::Component* c) { return Rt(c)->screenRect().center(); }
};

// Colours of the shipped art and interface. Most are matched with a tolerance, but kSky and
// kSummonGreen are also counted by exact equality in saved screenshots, so a slight change to
// either in the content has to be repeated here.
const Pixel kZombieSkin{0x8C, 0xC0, 0x63, 255}, kKnightRed{0xC0, 0x39, 0x2B, 255}, kBone{0xEF, 0xE9, 0xD2, 255};
const Pixel kLime{0xB6, 0xFF, 0x00, 255}, kGrass{0x33, 0x50, 0x2F, 255}, kSky{0x1B, 0x14, 0x26, 255};
const Pixel kSummonGreen{0x3F, 0x7A, 0x3A, 255};

// No tolerance, unlike the fixture's Count: a pixel that blending has shifted by one step is not
// counted.
int CountExact(const engine::Image& img, Pixel want) {
    int n = 0;
    for (const Pixel& p : img.pixels) n += p == want;
    return n;
}

}  // namespace

TEST(Showcase, TheSceneAndItsArtLoadWithoutProblems) {
    const engine::AssetDatabase& db = testsupport::ShippedContent();
    std::vector<std::string> problems;
    // Turned into strings so that a failed comparison with the empty list prints the problems
    // themselves, not just how many there are.
    for (const engine::ContentProblem& p : db.problems().Sorted()) problems.push_back(p.ToString());
    EXPECT_EQ(problems, std::vector<std::string>{});
    ASSERT_TRUE(db.HasScene("scenes/showcase"));
    for (const char* unit : {"sprites/showcase/zombie", "sprites/showcase/knight"}) {
        const auto* sheet = db.Get<engine::SpriteSheet>(unit);
        // ASSERT rather than EXPECT, since the sheet and its animations are dereferenced next.
        ASSERT_NE(sheet, nullptr) << unit;
        for (const char* a : {"idle", "walk", "attack"}) {
            ASSERT_NE(sheet->FindAnimation(a), nullptr) << unit << " " << a;
            EXPECT_EQ(sheet->FindAnimation(a)->frames.size(), 2u);
        }
    }
}

TEST(Showcase, AHeadlessScreenshotShowsWhatAPersonWouldSee) {
    ShowcaseFixture f;
    const engine::Image& img = f.screen.image();
    // Not blank: many distinct colours.
    std::set<uint32_t> colours;
    // Packs red, green and blue into one number, so the sky becomes 0x1B1426. Alpha is left out,
    // and two pixels differing only there count as one colour.
    for (const Pixel& p : img.pixels) colours.insert((uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | p.b);
    EXPECT_GT(colours.size(), 200u);

    // The night sky where nothing stands, grass on the graveyard strip.
    EXPECT_EQ(f.AtWorld({0, 7}), kSky);
    // The square holds 400 pixels, so more than half must be near the grass colour; the rest may
    // be covered or shaded.
    EXPECT_GT(f.Count(Rect::FromCenter(f.showcase.camera->WorldToScreenPoint({-1, -6}), {20, 20}), kGrass, 6), 200);
    // Every zombie shows its green skin and every knight its red tabard, where they stand.
    for (engine::Animator* a : f.showcase.zombies) {
        // The box follows the sprite's current bounds, so moving a unit in the scene does not
        // break the check. World and screen y both grow upward, which keeps the min corner the min
        // after conversion; flipped corners would make Count return 0.
        Rect box = a->GetComponent<engine::SpriteRenderer>()->worldBounds();
        Rect screen = Rect::MinMax(f.showcase.camera->WorldToScreenPoint(box.min()), f.showcase.camera->WorldToScreenPoint(box.max()));
        EXPECT_GT(f.Count(screen, kZombieSkin), 15) << "zombie at " << box.x;
        EXPECT_EQ(a->currentAnimation(), "walk");
    }
    for (engine::Animator* a : f.showcase.knights) {
        Rect box = a->GetComponent<engine::SpriteRenderer>()->worldBounds();
        Rect screen = Rect::MinMax(f.showcase.camera->WorldToScreenPoint(box.min()), f.showcase.camera->WorldToScreenPoint(box.max()));
        EXPECT_GT(f.Count(screen, kKnightRed), 15) << "knight at " << box.x;
        // Together with the zombies' "walk" this fixes the starting states that the Walk and
        // Attack buttons are later expected to change to "idle".
        EXPECT_EQ(a->currentAnimation(), "attack");
    }
    // The statue is the zombie's outline in stone grey.
    engine::Vector3 statue = f.showcase.statue->transform()->position();
    // A 40 by 40 square is 1600 pixels, of which at least 151 must be stone.
    EXPECT_GT(f.Count(Rect::FromCenter(f.showcase.camera->WorldToScreenPoint(statue), {40, 40}), Pixel{0x8A, 0x8C, 0x96, 255}, 4), 150);
    // The stone and skin colours are nearly equal in red (0x8A and 0x8C) but about 50 apart in
    // green and blue, so tolerance 4 separates them. A zero here shows the mask gives the statue
    // its shape without its sprite's colours.
    EXPECT_EQ(f.Count(Rect::FromCenter(f.showcase.camera->WorldToScreenPoint(statue), {40, 40}), kZombieSkin, 4), 0);
    // The beam's purple start, the circle's green sparks.
    Pixel beamStart = f.AtWorld({0, -7.9f});
    // Lower limits on blue and red rather than one exact purple, because the beam's colour at this
    // point need not be a flat fill.
    EXPECT_GT(beamStart.b, 120);
    EXPECT_GT(beamStart.r, 100);
    engine::Vector3 circle = f.showcase.circleSparks->transform()->position();
    // The wide tolerance takes in sparks blended with what is behind them: red 64 to 184, green
    // from 195 up, blue 47 to 167. More than 20 such pixels are wanted out of 8100.
    EXPECT_GT(f.Count(Rect::FromCenter(f.showcase.camera->WorldToScreenPoint(circle), {90, 90}), Pixel{0x7C, 0xFF, 0x6B, 255}, 60), 20);

    // The interface: the title in bone white on the top bar, buttons in their colours, the
    // slider's lime fill up to its value, the list's entries.
    EXPECT_GT(f.Count(f.Rt(f.showcase.title)->screenRect(), kBone, 8), 300);
    EXPECT_GT(f.Count(f.Rt(f.showcase.title)->screenRect(), kLime, 8), 100);  // "showcase" in lime
    // Tolerance 2 suits a flat fill, and more than 4000 pixels means the button's body is drawn,
    // not just a border.
    EXPECT_GT(f.Count(f.Rt(f.showcase.summonButton)->screenRect(), kSummonGreen, 2), 4000);
    EXPECT_GT(f.Count(f.Rt(f.showcase.walkButton)->screenRect(), Pixel{0x6B, 0x3F, 0x8F, 255}, 2), 4000);
    EXPECT_GT(f.Count(f.Rt(f.showcase.attackButton)->screenRect(), Pixel{0xB0, 0x45, 0x2A, 255}, 2), 4000);
    // Tolerance 30 lets in the softened edges of the letters. The button's own red of 0x3F is far
    // below the 209 this accepts, so the fill does not count as label.
    EXPECT_GT(f.Count(f.Rt(f.showcase.summonButton)->screenRect(), kBone, 30), 150);  // its label
    Rect slider = f.Rt(f.showcase.speedSlider)->screenRect();
    // Two strips 4 pixels high along the middle of the slider: one starts 12 pixels in and spans
    // 30% of the width, the other runs from 70% to 95%. By the mapping tested further down, a
    // speed of 1 lies at (1 - 0.25) / 1.75 = 43%, which fills the first and leaves the second
    // empty.
    Rect left{slider.x + 12, slider.center().y - 2, slider.width * 0.3f, 4};
    Rect right{slider.x + slider.width * 0.7f, slider.center().y - 2, slider.width * 0.25f, 4};
    EXPECT_GT(f.Count(left, kLime, 2), 100);
    EXPECT_EQ(f.Count(right, kLime, 2), 0);
    EXPECT_GT(f.Count(f.Rt(f.showcase.hordeItems.front())->screenRect(), Pixel{0x3B, 0x2D, 0x55, 255}, 2), 2000);
    // The last entries lie below the list's viewport: clipped away, nothing drawn there.
    Rect lastEntry = f.Rt(f.showcase.hordeItems.back())->screenRect();
    Rect panel = f.showcase.horde->GetComponent<engine::ui::RectTransform>()->screenRect();
    // Screen y grows upward, so lying below the panel means that even the entry's top edge is
    // under the panel's lowest y. This has to hold for the next count to say something about
    // clipping.
    EXPECT_LT(lastEntry.yMax(), panel.y);
    EXPECT_EQ(f.Count(lastEntry, Pixel{0x3B, 0x2D, 0x55, 255}, 2), 0);
}

// One long session in which steps build on each other: the list has to be scrolled before its last
// entry can be clicked, and the game unpaused before the slider's speed shows in timeScale.
TEST(Showcase, ThePlayerCanOperateItHeadless) {
    ShowcaseFixture f;
    auto* controller = f.showcase.controller;
    // Summon bursts sparks; the status line says so.
    int before = f.showcase.circleSparks->particleCount();
    // Sound states are read before the click, so the later check proves that the click started the
    // sound and that it was not playing already.
    auto* music = Get<engine::AudioSource>(f.world, "Music");
    auto* click = Get<engine::AudioSource>(f.world, "Sounds/Click");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->group, engine::AudioGroup::Music);
    EXPECT_FALSE(click->isPlaying());
    f.Click(f.CentreOf(f.showcase.summonButton));
    EXPECT_EQ(controller->summons(), 1);
    EXPECT_TRUE(click->isPlaying());  // every button's click sound, bound in the scene file
    // The comparison is strict, so at least 21 more sparks must be alive after the click's two
    // frames, beyond what was there before.
    EXPECT_GT(f.showcase.circleSparks->particleCount(), before + 20);
    // Walk stops the zombies, attack stops the knights.
    f.Click(f.CentreOf(f.showcase.walkButton));
    f.Click(f.CentreOf(f.showcase.attackButton));
    // One frame beyond the two of the last click, so that the animators have had an update after
    // the release before their animation is read.
    f.world.Frame(1.0 / 60.0);
    EXPECT_EQ(f.showcase.zombies.front()->currentAnimation(), "idle");
    EXPECT_EQ(f.showcase.knights.front()->currentAnimation(), "idle");
    // Pausing stops game time; the list still scrolls by wheel and its entries still click.
    f.Click(f.CentreOf(f.showcase.pauseToggle));
    EXPECT_TRUE(f.showcase.pauseToggle->isOn);
    // Game time is stopped through a scale of 0; frames still run with their 1/60 s step, which is
    // why the scrolling and clicking below can work.
    EXPECT_EQ(f.world.time().timeScale, 0.0f);
    auto& in = f.world.GetSystem<engine::Input>();
    // The pointer is put over the list first, because the wheel acts on what lies under it.
    in.QueueMouseMove(f.CentreOf(f.showcase.horde));
    // Far more than the list is long, so the scroll ends at the bottom, where the normalized y is
    // 0.
    in.QueueMouseWheel({0, -30});
    f.world.RunFrames(2, 1.0 / 60.0);
    EXPECT_LT(f.showcase.horde->normalizedPosition().y, 0.01f);
    // This entry lay below the viewport before the scroll. CentreOf is evaluated after it and so
    // gives the entry's new place inside the panel.
    f.Click(f.CentreOf(f.showcase.hordeItems.back()));
    EXPECT_EQ(controller->selected(), "Broodmother");
    // The status text is refreshed by running frames, and that happens while the game is paused
    // too.
    f.world.RunFrames(2, 1.0 / 60.0);
    EXPECT_NE(f.showcase.status->text.find("Broodmother"), std::string::npos);
    EXPECT_NE(f.showcase.status->text.find("paused"), std::string::npos);
    // The slider sets the speed once the game runs again.
    f.Click(f.CentreOf(f.showcase.pauseToggle));
    // The toggle has just been clicked a second time, so the game is running again and timeScale
    // reflects the slider instead of 0.
    Rect s = f.Rt(f.showcase.speedSlider)->screenRect();
    f.Click({s.xMax() - 4, s.center().y});  // past the end of the track: full speed
    EXPECT_FLOAT_EQ(f.world.time().timeScale, 2.0f);
    f.Click({s.center().x, s.center().y});
    // The slider maps its track linearly onto speeds 0.25 to 2: halfway gives 0.25 + 0.875 =
    // 1.125. The 0.02 allowed is about 1% of the track, room for the middle of the rectangle and
    // the middle of the track to differ slightly.
    EXPECT_NEAR(f.world.time().timeScale, 0.25f + 1.75f * 0.5f, 0.02f);
    // A press on the board (not on the interface) moves the summoning circle there.
    Vector2 board = f.showcase.camera->WorldToScreenPoint({1, -6});
    // A precondition for the click below: if the layout grew to cover this point, the interface
    // would take the press and the circle would stay put.
    EXPECT_FALSE(f.world.GetSystem<engine::ui::UISystem>().IsPointerOverUI(board));
    f.Click(board);
    engine::Vector3 circle = f.showcase.circleSparks->transform()->position();
    // The position has gone from world to screen and back, so it is compared with a small margin
    // instead of exactly.
    EXPECT_NEAR(circle.x, 1, 0.05f);
    EXPECT_NEAR(circle.y, -6, 0.05f);
    // The back key sends the game to the background.
    in.QueueKey(engine::KeyCode::Escape, true);
    f.world.Frame(1.0 / 60.0);
    // Exactly one request, although the key is still held down: no release was queued.
    EXPECT_EQ(in.backgroundRequests(), 1);
}

TEST(Showcase, TheHeadlessRunSavesAScreenshot) {
    const std::string path = (std::filesystem::temp_directory_path() / "wightmoor-headless.png").string();
    // The file name is fixed, so a picture left by an earlier run is removed first; otherwise it
    // could pass for this run's.
    std::filesystem::remove(path);
    // One Options value serves four runs in a row, with fields changed in between; whatever is not
    // reset carries over to the next run. The output streams are new for each run, so a message
    // cannot be matched from an earlier one.
    wightmoor::Options o;
    o.headless = true;
    o.frames = 20;
    o.screenshot = path;
    o.scene = "showcase";
    o.contentDir = WIGHTMOOR_SOURCE_DIR "/content";
    std::ostringstream out, err;
    ASSERT_EQ(wightmoor::RunGame(o, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("frames: 20"), std::string::npos) << out.str();
    auto img = testsupport::ReadPng(path);
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->width, 540);
    EXPECT_EQ(img->height, 1080);
    // The picture has 540 x 1080 = 583200 pixels; these are lower limits, so other parts of the
    // scene may change without upsetting them.
    EXPECT_GT(CountExact(*img, kSky), 20000);
    EXPECT_GT(CountExact(*img, kSummonGreen), 4000);
    // An unknown scene is refused with exit code 2.
    o.scene = "castle";
    std::ostringstream out2, err2;
    EXPECT_EQ(wightmoor::RunGame(o, out2, err2), 2);
    // The message lists the scenes found in the content, so adding or renaming a scene there means
    // changing this text.
    EXPECT_NE(err2.str().find("unknown scene 'castle' (known scenes: scenes/battle, scenes/game, scenes/showcase)"), std::string::npos)
        << err2.str();
    EXPECT_NE(err2.str().find("usage: wightmoor"), std::string::npos);
    // The scene goes by its asset id too; a missing content folder is exit code 1.
    o.scene = "scenes/showcase";
    // Clearing the path makes this a run without a screenshot, and two frames are enough to show
    // that the scene id was accepted.
    o.screenshot.clear();
    o.frames = 2;
    std::ostringstream out3, err3;
    EXPECT_EQ(wightmoor::RunGame(o, out3, err3), 0) << err3.str();
    o.contentDir = (std::filesystem::temp_directory_path() / "wightmoor-no-content").string();
    std::ostringstream out4, err4;
    EXPECT_EQ(wightmoor::RunGame(o, out4, err4), 1);
    EXPECT_NE(err4.str().find("no content folder at '" + o.contentDir + "'"), std::string::npos) << err4.str();
}

TEST(Showcase, ContentProblemsArePrintedAndTheGamePlaysOn) {
    const auto dir = std::filesystem::temp_directory_path() / "wightmoor-broken-content";
    // Must come before the copy: without an overwrite option, copying onto files left by an
    // interrupted run is an error.
    std::filesystem::remove_all(dir);
    std::filesystem::copy(WIGHTMOOR_SOURCE_DIR "/content", dir, std::filesystem::copy_options::recursive);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the game reads it. Its button names an AudioSource on its own object, which has none,
    // and that is the one problem added.
    std::ofstream(dir / "templates" / "broken.json") << R"({"type": "Template", "name": "B", "components": [
        {"type": "Button", "fields": {"onClick": [{"target": ".", "component": "AudioSource", "method": "Play"}]}}]})";
    wightmoor::Options o;
    o.headless = true;
    o.frames = 2;
    o.scene = "showcase";
    o.contentDir = dir.string();
    std::ostringstream out, err;
    // A content problem is reported on the error stream but does not change the exit code.
    EXPECT_EQ(wightmoor::RunGame(o, out, err), 0) << err.str();
    EXPECT_NE(err.str().find("wightmoor: content: templates/broken.json: "
                             "$.components[0].fields.onClick[0].component: \".\" has no AudioSource\n"),
              std::string::npos)
        << err.str();
    EXPECT_NE(out.str().find("scene 'scenes/showcase'"), std::string::npos) << out.str();
    // The checks above are EXPECTs, which do not return from the test, so a failed one still gets
    // here and the copied folder is removed.
    std::filesystem::remove_all(dir);
}

TEST(Showcase, TheRealWindowRunsUnderXvfb) {
    // GTEST_SKIP returns from the test, so machines without Xvfb report a skip instead of a
    // failure.
    if (!testsupport::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const auto dir = std::filesystem::temp_directory_path() / "wightmoor-window";
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "window.png").string();
    std::filesystem::remove(shot);
    // The game runs as a process of its own here, unlike the RunGame tests. Its save goes to a
    // folder under the test's directory, away from a player's real one, and its printed text comes
    // back to be shown with failures.
    const auto [rc, output] = testsupport::RunGameUnderXvfb(
        WIGHTMOOR_GAME_BINARY,
        "--scene showcase --frames 30 --screenshot '" + shot + "' --data-dir '" + (dir / "save").string() + "'",
        (dir / "out.txt").string());
    ASSERT_EQ(rc, 0) << output;
    EXPECT_NE(output.find("window: x11"), std::string::npos) << output;
    auto img = testsupport::ReadPng(shot);
    ASSERT_TRUE(img.has_value()) << output;
    EXPECT_EQ(img->width, 540);
    EXPECT_EQ(img->height, 1080);
    // The window shows the showcase: the sky, the title bar and the summon button's green.
    EXPECT_GT(CountExact(*img, kSky), 20000);
    EXPECT_GT(CountExact(*img, kSummonGreen), 4000);
}
