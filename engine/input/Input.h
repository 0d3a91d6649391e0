#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int64_t fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 deltaPosition;  // moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// What the platform layer (or a test) reports; positions are screen pixels of the game's view,
// origin bottom-left, y up.
struct InputEvent {
    enum class Type { MouseButton, MouseMove, MouseWheel, TouchDown, TouchMove, TouchUp, TouchCancel, Key };
    Type type = Type::MouseMove;
    int button = 0;  // 0 left, 1 right, 2 middle
    KeyCode key = KeyCode::None;
    bool down = false;
    int64_t fingerId = 0;
    Vector2 position;
    Vector2 delta;  // wheel steps (y up = away from the user)
};

// The frame's input. The platform queues events as they arrive; at the start of each frame
// (before any fixed step or update) they are applied, so every hook of one frame reads the
// same state: held buttons and keys, what went down or up this frame, the touches in the
// order they began (the first is the one the game reads), each with its phase.
// A touch that begins and ends within one frame reads Began in that frame and Ended in the next.
// Input runs on real time: a paused game (time scale 0) still gets its events.
class Input final : public WorldSystem {
public:
    explicit Input(World& world) : WorldSystem(world) {}
    int order() const override { return -100; }
    void OnFrameBegin() override;

    void Queue(const InputEvent& e) { queue_.push_back(e); }
    // Shorthands for the platform layer and tests.
    void QueueMouseButton(int button, bool down, Vector2 position);
    void QueueMouseMove(Vector2 position);
    void QueueMouseWheel(Vector2 steps);
    void QueueTouch(int64_t fingerId, InputEvent::Type type, Vector2 position);
    void QueueKey(KeyCode key, bool down);
    // Forgets the events queued so far (a replay or the bot at the controls of a window drops
    // what the window's own mouse and keys sent).
    void DropQueued() { queue_.clear(); }
    // Called with every event as the frame applies it, in order (a recorder's hook; one at a
    // time, empty for none).
    void SetObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }

    // Mouse.
    Vector2 mousePosition() const { return mousePosition_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mouseScrollDelta() const { return scroll_; }

    // Touches.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The touch at an index (0: the first still down); a default touch past the end.
    Touch GetTouch(int index) const;

    // Keys.
    bool GetKey(KeyCode key) const { return held_[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return pressed_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return released_[Index(key)]; }
    // The back key went down this frame (Escape on desktop, the device's back key on phones).
    bool backKeyDown() const { return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::Back); }

    // The single pointer the interface follows: the left mouse button on desktop, the first
    // touch on touch devices.
    struct Pointer {
        bool present = false;  // a mouse is there, or a touch is down
        Vector2 position;
        bool held = false;
        bool pressed = false;   // went down this frame
        bool released = false;  // went up this frame
        Vector2 scroll;
    };
    const Pointer& pointer() const { return pointer_; }
    // Desktop devices read the mouse (touch screens come as mouse events there); touch devices
    // read touches.
    bool touchDevice() const { return touchDevice_; }
    void SetTouchDevice(bool touch) { touchDevice_ = touch; }

    // Moves the game to the background: minimises the window (the platform layer's hook).
    void MoveToBackground();
    void SetMoveToBackgroundHandler(std::function<void()> handler) { moveToBackground_ = std::move(handler); }
    int backgroundRequests() const { return backgroundRequests_; }

private:
    struct TouchState {
        Touch touch;
        bool endPending = false;
        TouchPhase endPhase = TouchPhase::Ended;
    };
    static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
    void Apply(const InputEvent& e);
    TouchState* FindTouch(int64_t fingerId);

    std::vector<InputEvent> queue_;
    std::vector<InputEvent> applying_;
    Vector2 mousePosition_;
    bool mouseSeen_ = false;
    std::array<bool, 3> buttons_{}, buttonsDown_{}, buttonsUp_{};
    Vector2 scroll_;
    std::vector<TouchState> touches_;
    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    std::array<bool, kKeys> held_{}, pressed_{}, released_{};
    Pointer pointer_;
    bool touchDevice_ = false;
    std::function<void()> moveToBackground_;
    std::function<void(const InputEvent&)> observer_;
    int backgroundRequests_ = 0;
};

}  // namespace engine
