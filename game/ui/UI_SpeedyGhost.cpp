/*
 * Writes the game speed on a label, which may be unset, with at most two decimals.
 */
#include "game/ui/UI_SpeedyGhost.h"

#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/ui/Text.h"

namespace game {

void UI_SpeedyGhost::SetSpeedText(float gameSpeed) {
    engine::ui::Text* label = SpeedText.get();
    if (label == nullptr) return;
    // As few decimals as the speed needs: "x1", "x1.5", "x1.25".
    std::string shown = engine::Format("{0:F2}", gameSpeed);
    while (shown.back() == '0') shown.pop_back();
    // The point stops the loop above before it reaches the whole part: 10.00 becomes "10.", then
    // "10".
    if (shown.back() == '.') shown.pop_back();
    label->text = "x" + shown;
}

void UI_SpeedyGhost::Describe(engine::TypeBuilder<UI_SpeedyGhost>& t) { t.Field("SpeedText", &UI_SpeedyGhost::SpeedText); }

}  // namespace game
