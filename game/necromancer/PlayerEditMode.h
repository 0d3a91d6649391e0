#pragma once

#include <string>
#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/necromancer/I_Clickable.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class Player;

// The necromancer's edit-mode spot on the graveyard: a press toggles edit mode. Its sign says
// what the next press does (into edit mode, or done with it). What only edit mode is about (the
// sale zone, where circles are sold) shows only while edit mode is on.
class PlayerEditMode : public engine::Behaviour, public I_Clickable {
public:
    engine::Ref<engine::ui::Text> ModeLabel;
    std::string EnterEditText = "EDIT";
    std::string ExitEditText = "DONE";
    std::vector<engine::Ref<engine::GameObject>> ShownInEditMode;

    void OnClick() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<PlayerEditMode>& t);

private:
    void ShowLabel(bool editMode);
    engine::Ref<Player> player_;
};

}  // namespace game
