#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A push button: OnClick fires when the pointer is pressed and released over it.
class Button final : public Selectable {
public:
    Event<> OnClick;
    void PointerClick() override;
};

}  // namespace engine::ui
