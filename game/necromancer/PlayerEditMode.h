#pragma once

#include <string>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/necromancer/I_Clickable.h"

namespace engine::ui {
class Text;
}

namespace game {

class Player;

// The necromancer's edit-mode spot on the graveyard: a press toggles edit mode. Its sign says
// what the next press does (into edit mode, or done with it).
class PlayerEditMode : public engine::Behaviour, public I_Clickable {
public:
    engine::Ref<engine::ui::Text> ModeLabel;
    std::string EnterEditText = "EDIT";
    std::string ExitEditText = "DONE";

    void OnClick() override;

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<PlayerEditMode>& t);

private:
    void ShowLabel(bool editMode);
    engine::Ref<Player> player_;
};

}  // namespace game
