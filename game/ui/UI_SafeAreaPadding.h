#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class VerticalLayoutGroup;
}

namespace game {

// Pushes a page's column of elements below a notch: on its first frame the vertical layout
// group on its object gets a top padding of the strip above the screen's safe area (in pixels)
// divided by 1.6, rounded to the nearest whole number (halves to the even one).
class UI_SafeAreaPadding : public engine::Behaviour {
public:
    engine::Ref<engine::ui::VerticalLayoutGroup> layoutGroup;

    void Start() override;

    // The padding for a screen of that height whose safe area's top is at safeTop (pixels from
    // the bottom).
    static int TopPadding(float screenHeight, float safeTop);

    static void Describe(engine::TypeBuilder<UI_SafeAreaPadding>& t);
};

}  // namespace game
