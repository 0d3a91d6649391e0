/*
 * Keeps a sign and a group of objects in step with the player's edit mode. A click only asks the
 * player to toggle; the display follows from the player's enter and exit events, which both lead
 * to ShowLabel. Start caches the player and subscribes, and OnDestroy unsubscribes through that
 * same cached reference.
 */
#include "game/necromancer/PlayerEditMode.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/necromancer/Player.h"

namespace game {

void PlayerEditMode::Start() {
    player_ = Player::Instance;
    Player* p = player_.get();
    if (p == nullptr) return;
    p->OnEditModeEnter.AddListener(this, [this] { ShowLabel(true); });
    p->OnEditModeExit.AddListener(this, [this] { ShowLabel(false); });
    ShowLabel(p->isEditMode());
}

void PlayerEditMode::OnEnable() {
    // Until Start has filled player_, this shows the state outside edit mode; Start then repeats
    // the call with the player's real state.
    const Player* p = player_.get();
    ShowLabel(p != nullptr && p->isEditMode());
}

// The spot is live only in a battle: between battles nothing of edit mode shows.
void PlayerEditMode::OnDisable() { ShowLabel(false); }

void PlayerEditMode::OnDestroy() {
    if (Player* p = player_.get()) {
        p->OnEditModeEnter.RemoveListeners(this);
        p->OnEditModeExit.RemoveListeners(this);
    }
}

void PlayerEditMode::OnClick() {
    if (Player* p = Player::Instance.get()) p->ToggleEditMode();
}

void PlayerEditMode::ShowLabel(bool editMode) {
    if (engine::ui::Text* label = ModeLabel.get()) label->text = editMode ? ExitEditText : EnterEditText;
    for (const engine::Ref<engine::GameObject>& shown : ShownInEditMode) {
        // Objects already in the wanted state are skipped, so SetActive runs only on a real
        // change.
        if (engine::GameObject* go = shown.get(); go != nullptr && go->activeSelf() != editMode) go->SetActive(editMode);
    }
}

void PlayerEditMode::Describe(engine::TypeBuilder<PlayerEditMode>& t) {
    t.Field("ModeLabel", &PlayerEditMode::ModeLabel)
        .Field("EnterEditText", &PlayerEditMode::EnterEditText)
        .Field("ExitEditText", &PlayerEditMode::ExitEditText)
        .Field("ShownInEditMode", &PlayerEditMode::ShownInEditMode);
}

}  // namespace game
