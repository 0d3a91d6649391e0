#pragma once

#include <functional>
#include <string>

#include "engine/core/Vector2.h"

namespace engine {
class World;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

// The bot's hands: everything it does to the game goes through what a player's input reaches.
// Buttons are pressed through their own click (as the interface does when a press and release
// land on them); the board is pressed, dragged and let go with the pointer, queued into the
// engine's input for the next frame as the platform queues a mouse; the back key likewise.
// Call everything between frames.
class BotHand {
public:
    explicit BotHand(engine::World& world) : world_(world) {}

    // Presses a button a player could press now (true), else does nothing (false).
    // `onClick` hears the button's path first, so a recording keeps it.
    bool Click(engine::ui::Button* button);
    // The pointer goes down at, moves to, or comes up at a battlefield point (world units).
    void Press(engine::Vector2 worldPoint);
    void DragTo(engine::Vector2 worldPoint);
    void Release();
    // The back key, let go on the next frame.
    void Back();
    // Before every frame: lets go of last frame's back key.
    void BeforeFrame();

    std::function<void(const std::string& path)> onClick;

    // A shown button that takes presses.
    static bool CanClick(const engine::ui::Button* button);
    // One a player could press now: shown, taking presses, and the topmost thing under the
    // pointer at its centre (nothing covers it).
    bool CanReach(const engine::ui::Button* button) const;

private:
    bool ToScreen(engine::Vector2 worldPoint, engine::Vector2& screen) const;

    engine::World& world_;
    engine::Vector2 pointer_;
    bool backHeld_ = false;
};

}  // namespace game
