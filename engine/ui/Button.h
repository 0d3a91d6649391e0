#pragma once

#include "engine/content/Describe.h"
#include "engine/content/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A push button: OnClick fires when the pointer is pressed and released over it (the calls
// bound in content first, then the listeners code added).
class Button final : public Selectable {
public:
    static void Describe(engine::TypeBuilder<Button>& t);

    PersistentEvent<> OnClick;  // "onClick" in content
    void PointerClick() override;
};

}  // namespace engine::ui
