#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/sdl/TtfFont.h"
#include "engine/ui/UISystem.h"
#include "tests/support/ShippedContent.h"

namespace testsupport {

// A scene of the shipped content in a headless world, drawn by the software renderer (at the
// game's 540x1080 unless told otherwise) with the real font, the input and the interface
// running (the test program links the engine's SDL half for the font).
struct SceneOnScreen {
    engine::World world;
    engine::SoftwareRenderer screen;
    std::unique_ptr<engine::TtfFont> font = engine::TtfFont::OpenDefault();

    explicit SceneOnScreen(const std::string& sceneId, engine::WorldOptions options = {.logEcho = false},
                           int width = 540, int height = 1080)
        : world(options), screen(width, height) {
        auto& rs = world.GetSystem<engine::RenderSystem>();
        rs.SetRenderer(&screen);
        rs.SetFont(font.get());
        world.GetSystem<engine::Input>();
        world.GetSystem<engine::ui::UISystem>();
        const engine::AssetDatabase& db = ShippedContent();
        db.settings().ApplyTo(world);
        db.InstantiateScene(sceneId, world.scene());
    }
    ~SceneOnScreen() { world.ResetScene(); }

    // Frames of 1/60 s for the given seconds.
    void Run(double seconds) { world.RunFor(seconds, 1.0 / 60.0); }
    // The object at a path of the scene, shown or not (none when there is none).
    engine::GameObject* Find(const std::string& path) { return world.scene().Find(path, true); }
    bool Shown(const std::string& path) {
        engine::GameObject* go = Find(path);
        return go != nullptr && go->activeInHierarchy();
    }
    SceneOnScreen(const SceneOnScreen&) = delete;
    SceneOnScreen& operator=(const SceneOnScreen&) = delete;
};

}  // namespace testsupport
