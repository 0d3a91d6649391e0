#pragma once

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/RenderSystem.h"

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;
class ScrollRect;
class Selectable;

// Runs the interface: lays out every canvas (at the start of the frame, so the pointer meets
// what the player sees, and again before drawing, so the frame shows what the updates did),
// routes the pointer, and draws the canvases over the world in screen space.
//
// Pointer routing: the topmost graphic under the pointer that is a raycast target takes it;
// the press goes to the nearest selectable at or above that graphic in the hierarchy. A
// click is a press and a release over the same interactable selectable without a drag in
// between. A non-interactable selectable (or a plain panel image) on top still blocks what is
// under it. A press inside a scroll list that moves past dragThreshold pixels scrolls the list
// instead and clicks nothing. The wheel scrolls the list under the pointer.
// Everything here runs on real time, so the interface works while the game is paused.
class UISystem final : public WorldSystem, public OverlayPass {
public:
    explicit UISystem(World& world);
    int order() const override { return -50; }  // after input, before the game's frame
    void OnFrameBegin() override;
    void OnRender() override;
    void DrawOverlay(FrameBuilder& out) override;

    float dragThreshold = 10.0f;  // screen pixels

    // The player's interface scale (1 = as designed, 1.5 = everything half as large again):
    // multiplies the scale of every canvas that follows it (Canvas::followInterfaceScale), so
    // such a canvas has fewer canvas units across and its elements take more of the screen.
    // Kept within kMinInterfaceScale..kMaxInterfaceScale.
    static constexpr float kMinInterfaceScale = 0.5f;
    static constexpr float kMaxInterfaceScale = 2.0f;
    void SetInterfaceScale(float scale);
    float interfaceScale() const { return interfaceScale_; }

    void RegisterCanvas(Canvas* c);
    void UnregisterCanvas(Canvas* c);
    void RegisterSelectable(Selectable* s);
    void UnregisterSelectable(Selectable* s);
    void RegisterScrollRect(ScrollRect* s);
    void UnregisterScrollRect(ScrollRect* s);

    // Places every element of every enabled canvas (also run by the frame).
    void UpdateLayout();

    // The topmost raycast-target graphic at a screen point, or null.
    Graphic* Raycast(Vector2 screen) const;
    bool IsPointerOverUI(Vector2 screen) const { return Raycast(screen) != nullptr; }
    // The interface pointer (the mouse, or the first touch) is over an element.
    bool IsPointerOverUI() const;
    // Any current touch is over an element.
    bool IsAnyTouchOverUI() const;

    // The screen's safe area in pixels (origin bottom-left); the whole screen unless the
    // platform reports a notch or rounded corners.
    Rect safeArea() const;
    void SetSafeArea(std::optional<Rect> area) { safeArea_ = area; }

    // The selectable held down by the pointer, if any.
    Selectable* pressedSelectable() const { return press_.target.get(); }

private:
    struct Node {
        GameObject* go;
        Rect screen;
        std::optional<Rect> clip;
    };
    void ShareTextSizes();
    void Visit(GameObject* go, const Rect& parent, float scale, std::optional<Rect> clip, bool root, const Rect& canvasRect);
    void LayoutPass();
    void RoutePointer();

    float interfaceScale_ = 1.0f;
    std::vector<Canvas*> canvases_;
    std::vector<Selectable*> selectables_;
    std::vector<ScrollRect*> scrollRects_;
    std::vector<Node> nodes_;
    std::optional<Rect> safeArea_;
    struct Press {
        bool active = false;
        bool dragging = false;
        Ref<Selectable> target;
        Ref<ScrollRect> scroll;
        Vector2 start, last;
    } press_;
};

}  // namespace engine::ui
