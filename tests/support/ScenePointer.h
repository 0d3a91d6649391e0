#pragma once

// Playing a scene as a player does in a test: presses and taps of the pointer at screen points,
// the screen point of a battlefield point, and counting a colour's pixels in a screen rectangle
// of a picture the software renderer drew.

#include <algorithm>
#include <cstdlib>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/core/Image.h"

namespace testsupport {

// A press and release of the pointer at a screen point, a frame each, as a finger or the mouse.
inline void TapAt(engine::World& world, engine::Vector2 p) {
    auto& in = world.GetSystem<engine::Input>();
    in.QueueMouseButton(0, true, p);
    world.Frame(1.0 / 60.0);
    in.QueueMouseButton(0, false, p);
    world.Frame(1.0 / 60.0);
}

// The pointer held down at a screen point for the given real seconds, then lifted there.
inline void HoldAt(engine::World& world, engine::Vector2 p, double seconds) {
    auto& in = world.GetSystem<engine::Input>();
    in.QueueMouseButton(0, true, p);
    world.RunFor(seconds, 1.0 / 60.0);
    in.QueueMouseButton(0, false, p);
    world.Frame(1.0 / 60.0);
}

// Where a battlefield point shows on the screen (pixels, origin bottom-left).
inline engine::Vector2 OnScreen(engine::World& world, engine::Vector2 worldPoint) {
    return engine::Camera::main(world)->WorldToScreenPoint({worldPoint.x, worldPoint.y, 0});
}

// Pixels of a picture within a screen rectangle (origin bottom-left) within `tolerance` of a
// colour on each channel.
inline int CountPixels(const engine::Image& img, const engine::Rect& r, engine::Pixel want, int tolerance) {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(img.height, static_cast<int>(r.yMax())); ++y) {
        for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(img.width, static_cast<int>(r.xMax())); ++x) {
            engine::Pixel p = img.at(x, img.height - 1 - y);
            if (std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
                std::abs(p.b - want.b) <= tolerance) {
                ++n;
            }
        }
    }
    return n;
}

}  // namespace testsupport
