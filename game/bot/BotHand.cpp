/*
 * Turns the bot's intentions into button clicks and queued input events. Buttons are checked for
 * reach and then clicked directly, while board gestures convert world points to the screen and
 * share pointer_, so a release happens where the last press or move left it.
 */
#include "game/bot/BotHand.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/bot/ScenePath.h"

namespace game {

bool BotHand::CanClick(const engine::ui::Button* button) {
    return button != nullptr && !button->IsDestroyed() && button->gameObject()->activeInHierarchy() &&
           button->enabled() && button->interactable;
}

bool BotHand::CanReach(const engine::ui::Button* button) const {
    if (!CanClick(button)) return false;
    const auto* rect = button->gameObject()->GetComponent<engine::ui::RectTransform>();
    const auto* ui = world_.FindSystem<engine::ui::UISystem>();
    // Without a rectangle or a UI system there is nothing to test for cover, so CanClick alone
    // decides.
    if (rect == nullptr || ui == nullptr) return true;
    // The pointer goes to the nearest selectable at or above the topmost element under it.
    const engine::ui::Graphic* top = ui->Raycast(rect->screenRect().center());
    for (const engine::Transform* t = top != nullptr ? top->transform() : nullptr; t != nullptr; t = t->parent()) {
        if (const auto* s = t->gameObject()->GetComponent<engine::ui::Selectable>()) return s == button;
    }
    return false;
}

bool BotHand::Click(engine::ui::Button* button) {
    if (!CanReach(button)) return false;
    // The path is taken before the click, since the click's handlers may change or remove the
    // button.
    if (onClick) onClick(ScenePathOf(*button->gameObject()));
    button->PointerClick();
    return true;
}

// Writes the result only on success. Without a main camera the caller queues nothing and pointer_
// keeps its last position.
bool BotHand::ToScreen(engine::Vector2 worldPoint, engine::Vector2& screen) const {
    const engine::Camera* camera = engine::Camera::main(world_);
    if (camera == nullptr) return false;
    screen = camera->WorldToScreenPoint({worldPoint.x, worldPoint.y, 0.0f});
    return true;
}

void BotHand::Press(engine::Vector2 worldPoint) {
    if (!ToScreen(worldPoint, pointer_)) return;
    auto& input = world_.GetSystem<engine::Input>();
    // The move goes in ahead of the button, so the pointer is already in place when the press
    // arrives.
    input.QueueMouseMove(pointer_);
    input.QueueMouseButton(0, true, pointer_);
}

void BotHand::DragTo(engine::Vector2 worldPoint) {
    if (!ToScreen(worldPoint, pointer_)) return;
    world_.GetSystem<engine::Input>().QueueMouseMove(pointer_);
}

void BotHand::Release() { world_.GetSystem<engine::Input>().QueueMouseButton(0, false, pointer_); }

void BotHand::Back() {
    world_.GetSystem<engine::Input>().QueueKey(engine::KeyCode::Back, true);
    // Remembered so that the next BeforeFrame queues the release, which keeps the key down for a
    // frame.
    backHeld_ = true;
}

void BotHand::BeforeFrame() {
    if (!backHeld_) return;
    world_.GetSystem<engine::Input>().QueueKey(engine::KeyCode::Back, false);
    backHeld_ = false;
}

}  // namespace game
