/*
 * Lets a test place sprites in a world, draw a frame into memory and read pixels back by world
 * position. The sprite makers store what they build in one shared list and hand out plain pointers
 * or references, which stay good as long as the fixture lives. Objects must be placed before the
 * frame is run, and pixels read after it.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"

// A headless world drawn in software: 200x200 pixels, a camera at the origin showing 10 units
// up and down (10 pixels per unit).
struct RenderFixture {
    engine::World world{engine::WorldOptions{.logEcho = false}};
    engine::SoftwareRenderer screen{200, 200};
    engine::Camera* camera = nullptr;
    // Held by pointer so that a sheet keeps its address when the vector grows; references from
    // earlier calls stay valid.
    std::vector<std::unique_ptr<engine::SpriteSheet>> sheets;

    RenderFixture() {
        world.GetSystem<engine::RenderSystem>().SetRenderer(&screen);
        auto* go = world.CreateGameObject("Camera");
        camera = go->AddComponent<engine::Camera>();
        // Half the view's height: 20 units over 200 pixels, so a one-unit sprite covers 10 screen
        // pixels.
        camera->orthographicSize = 10;
        camera->backgroundColor = engine::Color::black();
    }

    // A sheet of frames, each 16x16 of one colour (one world unit at 16 pixels per unit).
    engine::SpriteSheet& Sheet(std::vector<engine::Pixel> colours) {
        auto sheet = std::make_unique<engine::SpriteSheet>();
        // Frames lie side by side, frame f starting at x = f * 16; the third starts at 32.
        engine::Image img(16 * static_cast<int>(colours.size()), 16);
        for (size_t f = 0; f < colours.size(); ++f) {
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) img.at(static_cast<int>(f) * 16 + x, y) = colours[f];
            }
        }
        sheet->image = std::make_shared<const engine::Image>(std::move(img));
        for (size_t f = 0; f < colours.size(); ++f) {
            auto s = std::make_unique<engine::Sprite>();
            s->image = sheet->image;
            s->x = static_cast<int>(f) * 16;
            s->width = s->height = 16;
            sheet->frames.push_back(std::move(s));
        }
        sheets.push_back(std::move(sheet));
        return *sheets.back();
    }
    const engine::Sprite* Solid(engine::Pixel p) { return Sheet({p}).firstFrame(); }
    // A one-frame sprite of a whole image.
    const engine::Sprite* FromImage(engine::Image img) {
        auto sheet = std::make_unique<engine::SpriteSheet>();
        auto s = std::make_unique<engine::Sprite>();
        // The size is read before the image is moved from below.
        s->width = img.width;
        s->height = img.height;
        sheet->image = std::make_shared<const engine::Image>(std::move(img));
        s->image = sheet->image;
        sheet->frames.push_back(std::move(s));
        sheets.push_back(std::move(sheet));
        return sheets.back()->firstFrame();
    }

    engine::SpriteRenderer* Sprite(const engine::Sprite* s, engine::Vector3 pos, int order = 0) {
        auto* go = world.CreateGameObject("Sprite");
        go->transform()->SetPosition(pos);
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sprite = s;
        sr->sortingOrder = order;
        return sr;
    }
    // The pixel under a world point after a frame.
    engine::Pixel At(engine::Vector2 worldPoint) {
        // The world origin lands on pixel (100, 100). The casts drop fractions: x = -5.25 gives
        // 47.5, so pixel 47 is read.
        engine::Vector2 p = camera->WorldToScreenPoint(worldPoint);
        return screen.PixelAtScreen(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    void Frame() { world.Frame(1.0 / 60.0); }
};
