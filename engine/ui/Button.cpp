/*
 * Passes a click on to OnClick while the button is interactable and drops it otherwise.
 */
#include "engine/ui/Button.h"

#include "engine/content/TypeBuilder.h"

namespace engine::ui {

void Button::Describe(TypeBuilder<Button>& t) { t.Base<Selectable>().Field("onClick", &Button::OnClick); }

void Button::PointerClick() {
    if (interactable) OnClick.Invoke();
}

}  // namespace engine::ui
