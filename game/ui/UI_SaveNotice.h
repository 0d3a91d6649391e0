#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace game {

// On the title page: tells the player, once per launch, that the save file could not be read
// and what became of their progress. Hidden otherwise.
class UI_SaveNotice : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> NoticeText;

    void OnEnable() override;
    // Hides the notice (its close button).
    void Dismiss();

    static void Describe(engine::TypeBuilder<UI_SaveNotice>& t);
};

}  // namespace game
