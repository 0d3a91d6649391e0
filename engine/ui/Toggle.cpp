/*
 * Keeps a switch's value, graphic and listeners in step: a click goes through SetIsOn, which
 * updates the graphic before it invokes the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/content/TypeBuilder.h"

namespace engine::ui {

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    t.Base<Selectable>()
        .Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::OnValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) {
    // Setting the current value again stays silent, so a listener may repeat it without looping.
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
