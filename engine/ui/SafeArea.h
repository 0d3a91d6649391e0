#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"

namespace engine::ui {

// Fits its element to the screen's safe area (what a notch or rounded corners leave free).
class SafeArea final : public Behaviour {
public:
    void Fit(const Rect& safeAreaInCanvas, const Rect& canvasRect);
};

}  // namespace engine::ui
