#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace engine::ui {

// The root of an interface drawn over the screen. Its layout works in canvas units: the
// screen is scaled so that the reference resolution fits, matching its width
// (matchWidthOrHeight 0), its height (1) or a blend between (on a logarithmic scale, so a
// screen twice as wide and half as tall keeps the scale at 0.5). Canvases draw over the world,
// in ascending sortingOrder, then in the order they were enabled. A canvas that follows the
// player's interface scale (UISystem::SetInterfaceScale) multiplies its scale by it. Its game object's own
// rectangle is always the whole screen.
class Canvas final : public Behaviour {
public:
    static void Describe(engine::TypeBuilder<Canvas>& t);

    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    int sortingOrder = 0;
    bool followInterfaceScale = true;

    void OnEnable() override;
    void OnDisable() override;

    // Screen pixels per canvas unit for a screen size.
    static float ScaleFor(int screenWidth, int screenHeight, Vector2 referenceResolution, float matchWidthOrHeight);
    // Screen pixels per canvas unit now: ScaleFor the screen, times the interface scale when
    // the canvas follows it.
    float scaleFactor() const;
    // The canvas's size in canvas units.
    Vector2 size() const;
};

}  // namespace engine::ui
