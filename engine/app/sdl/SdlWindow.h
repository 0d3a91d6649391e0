#pragma once

#include <memory>
#include <string>

#include "engine/app/Letterbox.h"
#include "engine/core/Image.h"
#include "engine/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class World;
class SdlRenderer;

struct WindowSettings {
    std::string title = "Wightmoor";
    int width = 540;   // the window's size in points at start; also the game view's aspect
    int height = 1080;
    bool vsync = true;
    bool fullscreen = false;
};

// The game's window: a resizable, high-DPI aware SDL window with a renderer. The game view
// keeps the aspect of the starting size and is letterboxed inside whatever size the window
// takes (black bars). Turns SDL's events into the world's input (positions in game-view
// pixels, origin bottom-left) and application state (focus, minimised); F11 toggles
// fullscreen; the input's "move to background" minimises the window.
class SdlWindow {
public:
    // Null (and the reason in *error) when there is no display or no renderer.
    static std::unique_ptr<SdlWindow> Open(const WindowSettings& settings, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    Renderer& renderer();
    // Hooks the world's input and application state up to this window.
    void Attach(World& world);
    // Applies the events that arrived; false when the player closed the window.
    bool PumpEvents(World& world);
    // Waits for an event (up to the timeout): how a paused, minimised game idles.
    void WaitForEvent(int timeoutMs);
    void Present();
    void ToggleFullscreen();
    void Minimize();
    // The game view as last drawn (call before Present).
    Image ReadPixels() const;
    // "x11 / opengl"-like: which video and render drivers SDL chose.
    std::string driverDescription() const;

private:
    SdlWindow() = default;
    void UpdateViewport();
    // Window points to game-view pixels (origin bottom-left).
    Vector2 ToScreen(float windowX, float windowY) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    float aspect_ = 0.5f;  // width / height of the game view
    Letterbox letterbox_;
    bool fullscreen_ = false;
};

}  // namespace engine
