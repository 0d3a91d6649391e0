#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class SO_Overlord;
class UI_OverlordSelection;

// One overlord on the overlord page: its title and picture, a black silhouette with a padlock
// while it is locked (always, for one that is coming soon), and a frame while it is selected.
// A press selects it; a second press on an unlocked one chooses it.
class UI_GridElement_Overlord : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> Text;
    engine::Ref<engine::ui::Button> Button;
    engine::Ref<engine::ui::Image> Background;
    engine::Ref<engine::ui::Image> OverlordIcon;
    engine::Ref<engine::GameObject> Frame;
    engine::Ref<engine::GameObject> LockMark;

    void Initialize(const SO_Overlord* newOverlordData, UI_OverlordSelection* ui_overlordSelection);
    void OverlordSelected();
    void DeselectMe();
    void Refresh();
    void UpdateUnlockStatus(bool newIsUnlocked);
    bool GetUnlockStatus() const { return isUnlocked_; }

    const SO_Overlord* overlordData() const { return overlordData_; }
    bool isSelected() const { return isSelected_; }

    static void Describe(engine::TypeBuilder<UI_GridElement_Overlord>& t);

private:
    const SO_Overlord* overlordData_ = nullptr;
    engine::Ref<UI_OverlordSelection> parentUI_;
    bool isUnlocked_ = false;
    bool isSelected_ = false;
};

}  // namespace game
