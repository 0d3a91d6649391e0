#include "engine/ui/Button.h"

namespace engine::ui {

void Button::PointerClick() {
    if (interactable) OnClick.Invoke();
}

}  // namespace engine::ui
