#include "engine/ui/Toggle.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    if (isOn == on) return;
    isOn = on;
    UpdateGraphic();
    OnValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    UpdateGraphic();
}

void Toggle::PointerClick() {
    if (interactable) SetIsOn(!isOn);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn);
}

}  // namespace engine::ui
