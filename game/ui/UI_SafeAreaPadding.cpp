/*
 * Measures the strip above the safe area once, at the start, and writes it, scaled down and
 * rounded, over the layout group's top padding.
 */
#include "game/ui/UI_SafeAreaPadding.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/UISystem.h"

namespace game {

int UI_SafeAreaPadding::TopPadding(float screenHeight, float safeTop) {
    const double strip = (static_cast<double>(screenHeight) - static_cast<double>(safeTop)) / 1.6;
    // Halves go to the even neighbour, whatever rounding mode the platform left set.
    const double down = std::floor(strip);
    // A strip of 12 pixels gives 7.5, and as 7 is odd it becomes 8; 20 pixels give 12.5, and as 12
    // is even it stays 12.
    const double fraction = strip - down;
    double rounded = fraction > 0.5 ? down + 1 : down;
    if (fraction == 0.5 && std::fmod(down, 2.0) != 0.0) rounded = down + 1;
    return static_cast<int>(rounded);
}

void UI_SafeAreaPadding::Start() {
    layoutGroup = GetComponent<engine::ui::VerticalLayoutGroup>();
    engine::ui::VerticalLayoutGroup* group = layoutGroup.get();
    if (group == nullptr) {
        world().log().Warning(gameObject()->name() + " has no VerticalLayoutGroup for UI_SafeAreaPadding");
        return;
    }
    const engine::Rect safe = world().GetSystem<engine::ui::UISystem>().safeArea();
    const float height = static_cast<float>(world().GetSystem<engine::RenderSystem>().screenHeight());
    // Height is measured up from the bottom, so y plus height is the safe area's top edge. Where
    // that edge equals the screen height the padding is 0.
    group->padding.top = static_cast<float>(TopPadding(height, safe.y + safe.height));
}

void UI_SafeAreaPadding::Describe(engine::TypeBuilder<UI_SafeAreaPadding>&) {}

}  // namespace game
