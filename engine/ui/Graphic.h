#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Transient.h"

namespace engine {
class FrameBuilder;
class RenderSystem;
}  // namespace engine

namespace engine::ui {

class UISystem;

struct UIDrawContext {
    UISystem& ui;
    RenderSystem& render;
    FrameBuilder& out;
    float scale;  // screen pixels per canvas unit
};

// Something an interface element shows (a picture, a text). `color` tints it; a selectable
// that uses it as its target graphic multiplies in its state's tint. With raycastTarget on, it
// catches the pointer: it counts for the pointer-over-interface test and for routing clicks.
class Graphic : public Behaviour {
public:
    static void Describe(engine::TypeBuilder<Graphic>& t);

    Color color = Color::white();
    bool raycastTarget = true;

    // Draws into the frame at the element's screen rectangle.
    virtual void Draw(UIDrawContext& ctx, const Rect& screenRect) = 0;

    // The colour to draw with: color times the state tint.
    Color drawColor() const { return color * tint_->value; }
    void SetStateTint(Color tint) { tint_->value = tint; }
    Color stateTint() const { return tint_->value; }

protected:
    Graphic() = default;

private:
    struct Tint {
        Color value = Color::white();
    };
    Transient<Tint> tint_;
};

}  // namespace engine::ui
