/*
 * Turns queued device events into input state that hooks read during a frame. The Queue helpers
 * only build and store events; OnFrameBegin clears the last frame's edges, ages the touches, then
 * hands each event to the observer and to Apply, which updates mouse, touch and key state. Last,
 * it condenses the mouse or the oldest touch into the pointer. Held buttons and keys persist
 * between frames, while down, up and scroll values last for one.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::QueueMouseButton(int button, bool down, Vector2 position) {
    InputEvent e;
    e.type = InputEvent::Type::MouseButton;
    e.button = button;
    e.down = down;
    e.position = position;
    Queue(e);
}

void Input::QueueMouseMove(Vector2 position) {
    InputEvent e;
    e.type = InputEvent::Type::MouseMove;
    e.position = position;
    Queue(e);
}

void Input::QueueMouseWheel(Vector2 steps) {
    InputEvent e;
    e.type = InputEvent::Type::MouseWheel;
    e.delta = steps;
    Queue(e);
}

void Input::QueueTouch(int64_t fingerId, InputEvent::Type type, Vector2 position) {
    InputEvent e;
    e.type = type;
    e.fingerId = fingerId;
    e.position = position;
    Queue(e);
}

void Input::QueueKey(KeyCode key, bool down) {
    InputEvent e;
    e.type = InputEvent::Type::Key;
    e.key = key;
    e.down = down;
    Queue(e);
}

// A button outside 0 to 2 reads as not held instead of indexing past the array.
bool Input::GetMouseButton(int button) const { return button >= 0 && button < 3 && buttons_[static_cast<size_t>(button)]; }
bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < 3 && buttonsDown_[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && buttonsUp_[static_cast<size_t>(button)];
}

Touch Input::GetTouch(int index) const {
    // The default touch has fingerId 0 and phase Began, so a caller must check touchCount() to
    // tell it from a real one.
    if (index < 0 || index >= touchCount()) return {};
    return touches_[static_cast<size_t>(index)].touch;
}

// The result points into touches_, so it holds only until that vector next grows or shrinks.
Input::TouchState* Input::FindTouch(int64_t fingerId) {
    for (TouchState& t : touches_) {
        // A finished touch stays listed until the next frame. Skipping it lets the same finger id
        // go down again as a new touch.
        if (t.touch.fingerId == fingerId && t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled) {
            return &t;
        }
    }
    return nullptr;
}

void Input::MoveToBackground() {
    // Counts the request even when no handler is set.
    ++backgroundRequests_;
    if (moveToBackground_) moveToBackground_();
}

void Input::OnFrameBegin() {
    buttonsDown_ = {};
    buttonsUp_ = {};
    pressed_ = {};
    released_ = {};
    scroll_ = {};
    // Touches that ended last frame have been readable for a whole frame and go now. This must
    // precede the loop below, which turns deferred ends into Ended or Canceled: in the other order
    // those would be erased before a hook could read them.
    std::erase_if(touches_, [](const TouchState& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (TouchState& t : touches_) {
        t.touch.deltaPosition = {};
        // A tap whose down and up both arrive in frame 10 reads Began in 10, gets its end phase
        // here in 11 and is erased in 12.
        if (t.endPending) {
            t.touch.phase = t.endPhase;
            t.endPending = false;
        } else {
            // Only a starting value: a move event applied below raises it to Moved.
            t.touch.phase = TouchPhase::Stationary;
        }
    }

    // Events queued while applying (none today) wait for the next frame.
    applying_.swap(queue_);
    queue_.clear();
    for (const InputEvent& e : applying_) {
        // The observer runs before Apply, so input state it reads does not include this event yet.
        if (observer_) observer_(e);
        Apply(e);
    }
    applying_.clear();

    // Built afresh, so a touch device with no touch gets a default pointer, not the last position.
    Pointer p;
    if (touchDevice_) {
        if (!touches_.empty()) {
            // The front is the oldest touch. Once it is erased, a second finger that stays down
            // takes over, held but not pressed.
            const Touch& t = touches_.front().touch;
            p.present = true;
            p.position = t.position;
            p.pressed = t.phase == TouchPhase::Began;
            p.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled ||
                         touches_.front().endPending;
            p.held = !(t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
        }
    } else {
        p.present = mouseSeen_;
        p.position = mousePosition_;
        p.held = buttons_[0];
        p.pressed = buttonsDown_[0];
        p.released = buttonsUp_[0];
        p.scroll = scroll_;
    }
    pointer_ = p;
}

void Input::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::MouseButton:
            mousePosition_ = e.position;
            mouseSeen_ = true;
            // Other buttons still move the mouse position above but leave no button state.
            if (e.button >= 0 && e.button < 3) {
                auto b = static_cast<size_t>(e.button);
                // Edges are set only on a change, so a repeated down does not count twice. A click
                // within one frame leaves both edges true and the button not held.
                if (e.down && !buttons_[b]) buttonsDown_[b] = true;
                if (!e.down && buttons_[b]) buttonsUp_[b] = true;
                buttons_[b] = e.down;
            }
            break;
        case T::MouseMove:
            mousePosition_ = e.position;
            mouseSeen_ = true;
            break;
        case T::MouseWheel:
            scroll_ += e.delta;
            break;
        case T::TouchDown: {
            if (FindTouch(e.fingerId) != nullptr) break;  // a repeated down of a finger already down
            TouchState t;
            t.touch = {e.fingerId, e.position, {}, TouchPhase::Began};
            touches_.push_back(t);
            break;
        }
        case T::TouchMove:
            if (TouchState* t = FindTouch(e.fingerId)) {
                // Moves within a frame add up: x from 10 to 14 to 20 gives 4 + 6 = 10.
                t->touch.deltaPosition += e.position - t->touch.position;
                t->touch.position = e.position;
                // Began stays for its whole frame, or a quick move would hide the press;
                // deltaPosition still shows the movement.
                if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
            }
            break;
        case T::TouchUp:
        case T::TouchCancel:
            if (TouchState* t = FindTouch(e.fingerId)) {
                t->touch.deltaPosition += e.position - t->touch.position;
                t->touch.position = e.position;
                TouchPhase end = e.type == T::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
                if (t->touch.phase == TouchPhase::Began) {
                    t->endPending = true;
                    t->endPhase = end;
                } else {
                    t->touch.phase = end;
                }
            }
            break;
        case T::Key: {
            size_t k = Index(e.key);
            // Index 0 is KeyCode::None, which therefore never reads as held, and kKeys or more
            // would write past the arrays.
            if (k == 0 || k >= kKeys) break;
            // Keys follow the button rule: auto-repeat sends further downs, and only the first
            // sets pressed_.
            if (e.down && !held_[k]) pressed_[k] = true;
            if (!e.down && held_[k]) released_[k] = true;
            held_[k] = e.down;
            break;
        }
    }
}

}  // namespace engine
