#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// On the title page: tells the player, once, what the save system has to tell them (a damaged
// save found at start-up and what became of their progress, a save that could not be written).
// Shows `Panel` with the text while there is something to tell, also when it arrives while the
// page is open; hidden otherwise. Without a Panel the notice's own object is the panel.
class UI_SaveNotice : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> NoticeText;
    engine::Ref<engine::GameObject> Panel;

    void OnEnable() override;
    void OnDisable() override;
    // Hides the notice (its close button).
    void Dismiss();

    static void Describe(engine::TypeBuilder<UI_SaveNotice>& t);

private:
    void ShowPending();
    engine::GameObject* panel();

    engine::Transient<bool> showing_;  // a notice is on screen, not yet dismissed
};

}  // namespace game
