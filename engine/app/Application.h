#pragma once

#include "engine/core/Event.h"
#include "engine/core/WorldSystem.h"

namespace engine {

// How the game stands with the platform: focus, minimised, the window's fullscreen state, and
// whether the game keeps running in the background. The platform layer reports changes here;
// the game listens to the events. The app loop asks shouldRun() before each frame: while it
// is false the world stands still (no frame runs, no time passes for the game).
class Application final : public WorldSystem {
public:
    explicit Application(World& world) : WorldSystem(world) {}

    // Settings: pause the whole game while the window is minimised / has lost the focus.
    bool pauseWhenMinimized = true;
    bool pauseWhenUnfocused = false;

    bool focused() const { return focused_; }
    bool minimized() const { return minimized_; }
    bool fullscreen() const { return fullscreen_; }
    bool shouldRun() const {
        return !(minimized_ && pauseWhenMinimized) && !(!focused_ && pauseWhenUnfocused);
    }

    // Reported by the platform layer.
    void SetFocused(bool focused);
    void SetMinimized(bool minimized);
    void SetFullscreen(bool fullscreen) { fullscreen_ = fullscreen; }

    Event<bool> OnFocusChanged;      // true: the game got the focus back
    Event<bool> OnMinimizedChanged;  // true: the window went to the background

    // Asked for by the game or the player (the window closes at the end of the frame).
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    bool focused_ = true;
    bool minimized_ = false;
    bool fullscreen_ = false;
    bool quitRequested_ = false;
};

}  // namespace engine
