#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/PngRead.h"
#include "tests/support/SceneOnScreen.h"
#include "tests/support/ScenePointer.h"
#include "tests/support/TempDataDir.h"

namespace testsupport {

// The battle scene of the shipped content on screen (SceneOnScreen) with a save folder of its
// own, run to its running battle, and pressed through the pointer as a player does.
struct BattleOnScreen : TempDataDir, SceneOnScreen {
    BattleOnScreen(const std::string& tag, uint64_t seed, int width = 540, int height = 1080)
        : TempDataDir(tag), SceneOnScreen("scenes/battle", {.seed = seed, .logEcho = false}, width, height) {
        Run(0.1);  // start-up (an empty save folder), the title screen, the battle
    }
    void Run(double seconds) { world.RunFor(seconds, 1.0 / 60.0); }
    engine::GameObject* Find(const std::string& path) { return world.scene().Find(path, true); }
    engine::ui::RectTransform* Rt(engine::GameObject* go) { return go->GetComponent<engine::ui::RectTransform>(); }
    engine::ui::RectTransform* Rt(const std::string& path) {
        engine::GameObject* go = Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go != nullptr ? Rt(go) : nullptr;
    }
    engine::ui::Text* TextAt(const std::string& path) { return Find(path)->GetComponent<engine::ui::Text>(); }
    // A press and release of the pointer at a screen point, as a finger or the mouse does.
    void Tap(engine::Vector2 p) { TapAt(world, p); }
    void Tap(const std::string& path) { Tap(Rt(path)->screenRect().center()); }
    void Tap(engine::GameObject* go) { Tap(Rt(go)->screenRect().center()); }
    // A finger put down at one screen point, moved to another over a few frames and lifted.
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        auto& in = world.GetSystem<engine::Input>();
        in.QueueMouseButton(0, true, from);
        world.Frame(1.0 / 60.0);
        for (int i = 1; i <= 4; ++i) {
            in.QueueMouseMove(from + (to - from) * (static_cast<float>(i) / 4.0f));
            world.Frame(1.0 / 60.0);
        }
        in.QueueMouseButton(0, false, to);
        world.Frame(1.0 / 60.0);
    }
    // The same, between two battlefield points.
    void DragOnField(engine::Vector2 from, engine::Vector2 to) { Drag(OnScreen(from), OnScreen(to)); }
    engine::Vector2 OnScreen(engine::Vector2 worldPoint) const {
        return testsupport::OnScreen(const_cast<engine::World&>(world), worldPoint);
    }
    bool paused() const { return world.time().timeScale == 0.0f; }
    // The screen as a PNG, read back (copied to $WIGHTMOOR_KEEP_SHOTS when that is set).
    engine::Image Shot(const std::string& name) {
        const std::string path = dataDir + "/" + name;
        EXPECT_TRUE(engine::png::Save(path, screen.image()));
        if (const char* keep = std::getenv("WIGHTMOOR_KEEP_SHOTS")) {
            std::filesystem::copy_file(path, std::string(keep) + "/" + name, std::filesystem::copy_options::overwrite_existing);
        }
        std::optional<engine::Image> png = ReadPng(path);
        EXPECT_TRUE(png.has_value());
        return png ? *png : engine::Image{};
    }
};

}  // namespace testsupport
