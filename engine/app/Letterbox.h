#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// Where the game's view sits in a window, and how window positions map into it. The view
// keeps its aspect (width / height) and is centred with bars on two sides. Window positions
// come in points from the top-left; the window's drawable may have more pixels than points
// (high DPI). View positions are the engine's screen pixels: origin bottom-left, y up.
struct Letterbox {
    int x = 0, y = 0, width = 1, height = 1;  // the view in drawable pixels, from the top-left

    static Letterbox Fit(int drawableWidth, int drawableHeight, float aspect);
    Vector2 WindowToView(Vector2 windowPoint, Vector2 windowSize, Vector2 drawableSize) const;
    bool operator==(const Letterbox&) const = default;
};

}  // namespace engine
