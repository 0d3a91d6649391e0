/*
 * Runs one routine per enabling that waits, hides the current object and shows the next, with
 * currIndex as its place in the list.
 */
#include "game/ui/UI_SpriteBookFlipper.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"

namespace game {

void UI_SpriteBookFlipper::OnEnable() {
    currIndex = 0;
    StartRoutine(Flip());
}

// A routine left running would flip alongside the one the next enabling starts.
void UI_SpriteBookFlipper::OnDisable() { StopAllRoutines(); }

engine::Routine UI_SpriteBookFlipper::Flip() {
    // An empty list ends the routine, and it starts again with the next enabling.
    while (gameObject()->activeInHierarchy() && !SpriteObjects.empty()) {
        co_await engine::WaitForSeconds(FlipInterval);
        const int count = static_cast<int>(SpriteObjects.size());
        if (currIndex >= count) currIndex = 0;  // the list may have been shortened meanwhile
        if (engine::GameObject* shown = SpriteObjects[static_cast<size_t>(currIndex)].get()) shown->SetActive(false);
        // Three objects give 0, 1, 2, 0.
        currIndex = (currIndex + 1) % count;
        if (engine::GameObject* next = SpriteObjects[static_cast<size_t>(currIndex)].get()) next->SetActive(true);
    }
}

void UI_SpriteBookFlipper::Describe(engine::TypeBuilder<UI_SpriteBookFlipper>& t) {
    t.Field("SpriteObjects", &UI_SpriteBookFlipper::SpriteObjects).Field("FlipInterval", &UI_SpriteBookFlipper::FlipInterval);
}

}  // namespace game
