#pragma once

#include "engine/content/Describe.h"
#include "engine/content/PersistentEvent.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// An on/off switch: a click flips it; `graphic` (a check mark) shows while it is on.
// OnValueChanged fires with the new value whenever it changes through a click or SetIsOn.
class Toggle final : public Selectable {
public:
    static void Describe(engine::TypeBuilder<Toggle>& t);

    bool isOn = false;
    Ref<Graphic> graphic;
    PersistentEvent<bool> OnValueChanged;  // "onValueChanged" in content

    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void PointerClick() override;
    // Shows or hides the check mark to match isOn.
    void UpdateGraphic();
};

}  // namespace engine::ui
