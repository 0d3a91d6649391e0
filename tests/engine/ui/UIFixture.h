/*
 * Builds a world with a canvas and offers short calls to place elements and play pointer input on
 * them. Node is the base of the element helpers: Panel adds an image to it, and CountingButton an
 * image and a button. The input helpers queue an event and run a frame at once, so its effect can
 * be read when they return.
 */
#pragma once

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

// A headless interface on a 1080x1920 screen: the canvas scale is 1, so canvas units are
// screen pixels. Elements are placed by their bottom-left corner.
struct UIFixture {
    // Declared first because the two references below are taken from its systems.
    engine::World world{engine::WorldOptions{.logEcho = false}};
    engine::Input& input;
    engine::ui::UISystem& ui;
    engine::GameObject* canvas;

    UIFixture() : input(world.GetSystem<engine::Input>()), ui(world.GetSystem<engine::ui::UISystem>()) {
        world.GetSystem<engine::RenderSystem>().SetScreenSize(1080, 1920);
        canvas = world.CreateGameObject("Canvas");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
    }

    // The rectangle is relative to the parent's bottom-left corner; without a parent it is
    // relative to the canvas.
    engine::GameObject* Node(const char* name, engine::Rect r, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = world.CreateGameObject(name, (parent ? parent : canvas)->transform());
        go->AddComponent<engine::ui::RectTransform>()->Pin({0, 0}, r.size(), r.min());
        return go;
    }
    engine::ui::Image* Panel(const char* name, engine::Rect r, engine::GameObject* parent = nullptr) {
        return Node(name, r, parent)->AddComponent<engine::ui::Image>();
    }
    // A button with a click counter.
    engine::ui::Button* CountingButton(const char* name, engine::Rect r, int& clicks, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = Node(name, r, parent);
        // The image gives the button something to hit and to tint.
        go->AddComponent<engine::ui::Image>();
        auto* b = go->AddComponent<engine::ui::Button>();
        // The counter is held by reference and must outlive any click on the button.
        b->OnClick.AddListener([&clicks] { ++clicks; });
        return b;
    }

    void Frame() { world.Frame(1.0 / 60.0); }
    void Press(engine::Vector2 p) {
        input.QueueMouseButton(0, true, p);
        Frame();
    }
    void MoveTo(engine::Vector2 p) {
        input.QueueMouseMove(p);
        Frame();
    }
    void Release(engine::Vector2 p) {
        input.QueueMouseButton(0, false, p);
        Frame();
    }
    // Takes two frames, with the press handled in the first and the release in the second.
    void Click(engine::Vector2 p) {
        Press(p);
        Release(p);
    }
};
