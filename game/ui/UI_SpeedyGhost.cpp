#include "game/ui/UI_SpeedyGhost.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/ui/Text.h"

namespace game {

void UI_SpeedyGhost::SetSpeedText(float gameSpeed) {
    if (engine::ui::Text* label = SpeedText.get()) label->text = engine::Format("x{0:F0}", gameSpeed);
}

void UI_SpeedyGhost::Describe(engine::TypeBuilder<UI_SpeedyGhost>& t) { t.Field("SpeedText", &UI_SpeedyGhost::SpeedText); }

}  // namespace game
