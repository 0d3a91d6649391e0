#include "game/necromancer/PlayerEditMode.h"

#include "engine/content/TypeBuilder.h"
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
}

void PlayerEditMode::Describe(engine::TypeBuilder<PlayerEditMode>& t) {
    t.Field("ModeLabel", &PlayerEditMode::ModeLabel)
        .Field("EnterEditText", &PlayerEditMode::EnterEditText)
        .Field("ExitEditText", &PlayerEditMode::ExitEditText);
}

}  // namespace game
