/*
 * Switches a button's interactable flag off whenever its object is enabled and back on once a
 * real-time wait has run out; disabling the object switches it off again.
 */
#include "game/ui/UI_EnableButtonAfterShortDelay.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace game {

void UI_EnableButtonAfterShortDelay::Awake() {
    button = GetComponent<engine::ui::Button>();
    if (!button) world().log().Warning(gameObject()->name() + " has no Button for UI_EnableButtonAfterShortDelay");
}

void UI_EnableButtonAfterShortDelay::OnEnable() {
    // Held back from the first showing too, whatever the content left the button at.
    if (engine::ui::Button* b = button.get()) b->interactable = false;
    StartRoutine(EnableAfterDelay());
}

void UI_EnableButtonAfterShortDelay::OnDisable() {
    // The button stays off while hidden, so the next showing starts from the held-back state.
    if (engine::ui::Button* b = button.get()) b->interactable = false;
}

engine::Routine UI_EnableButtonAfterShortDelay::EnableAfterDelay() {
    // DelayDuration is read when this line runs, so changing it during a wait does not alter that
    // wait.
    co_await engine::WaitForSecondsRealtime(DelayDuration);
    if (engine::ui::Button* b = button.get()) b->interactable = true;
}

void UI_EnableButtonAfterShortDelay::Describe(engine::TypeBuilder<UI_EnableButtonAfterShortDelay>& t) {
    t.Field("DelayDuration", &UI_EnableButtonAfterShortDelay::DelayDuration).Range(0, 60);
}

}  // namespace game
