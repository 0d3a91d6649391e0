/*
 * Keeps a widget's pressed flag and shows its state on a graphic. SetPressed stores only the flag
 * and interactable is a plain field, so a change to either shows once UpdateTint runs. Enabling
 * and disabling add the widget to the interface system and take it out again.
 */
#include "engine/ui/Selectable.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("pressedSprite", &Selectable::pressedSprite)
        .Field("disabledSprite", &Selectable::disabledSprite);
}

void Selectable::OnEnable() { world().GetSystem<UISystem>().RegisterSelectable(this); }
void Selectable::OnDisable() {
    state_->pressed = false;
    UpdateTint();
    if (auto* ui = world().FindSystem<UISystem>()) ui->UnregisterSelectable(this);
}

void Selectable::UpdateTint() {
    Graphic* g = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
    if (g == nullptr) return;
    const Sprite* swap = nullptr;
    if (!isActiveAndEnabled()) {
        g->SetStateTint(Color::white());
    } else if (!interactable) {
        // Tested before pressed, so a widget switched off while held looks disabled.
        g->SetStateTint(disabledColor);
        swap = disabledSprite;
    } else {
        g->SetStateTint(state_->pressed ? pressedColor : normalColor);
        if (state_->pressed) swap = pressedSprite;
    }
    // Only an Image can swap its picture; other graphics show the state by tint alone.
    if (auto* image = dynamic_cast<Image*>(g)) image->SetOverrideSprite(swap);
}

}  // namespace engine::ui
