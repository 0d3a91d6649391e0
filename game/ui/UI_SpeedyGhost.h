#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace game {

// The game-speed indicator on the battle interface; its button toggles the speed.
class UI_SpeedyGhost : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> SpeedText;

    // Shows "x" and the speed with no decimals.
    void SetSpeedText(float gameSpeed);

    static void Describe(engine::TypeBuilder<UI_SpeedyGhost>& t);
};

}  // namespace game
