#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transient.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// The base of the widgets the pointer operates (button, toggle, slider). The interface system
// routes the pointer to the nearest selectable at or above the topmost element under it.
// While not interactable it ignores the pointer but still blocks what lies beneath; its target
// graphic (the graphic on its own object when none is set) shows its state by tint and, when
// it is an image and the state has a picture of its own (pressedSprite, disabledSprite), by
// that picture in place of its sprite: a button pushed in or gone flat reads by its shape too.
class Selectable : public Behaviour {
public:
    static void Describe(engine::TypeBuilder<Selectable>& t);

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor = Color::FromBytes(0xB4, 0xB4, 0xB4);
    Color disabledColor = Color::FromBytes(0xC8, 0xC8, 0xC8, 0x80);
    const Sprite* pressedSprite = nullptr;
    const Sprite* disabledSprite = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    // True while the pointer that pressed it is held and over it.
    bool pressed() const { return state_->pressed; }

    // Pointer callbacks, called by the interface system (screen pixels).
    virtual void PointerDown(Vector2 /*screen*/) {}
    virtual void PointerDrag(Vector2 /*screen*/) {}
    virtual void PointerClick() {}

    // Applies the state's tint (and picture) to the target graphic.
    void UpdateTint();
    void SetPressed(bool pressed) { state_->pressed = pressed; }

protected:
    Selectable() = default;

private:
    struct State {
        bool pressed = false;
    };
    Transient<State> state_;
};

}  // namespace engine::ui
