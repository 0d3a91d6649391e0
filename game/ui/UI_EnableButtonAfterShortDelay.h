#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
}

namespace game {

// Holds the button on its object back for DelayDuration seconds of real time each time it is
// shown, so a tap meant for the page underneath does not land on a page that has just opened.
class UI_EnableButtonAfterShortDelay : public engine::Behaviour {
public:
    float DelayDuration = 1.0f;

    engine::Ref<engine::ui::Button> button;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<UI_EnableButtonAfterShortDelay>& t);

private:
    engine::Routine EnableAfterDelay();
};

}  // namespace game
