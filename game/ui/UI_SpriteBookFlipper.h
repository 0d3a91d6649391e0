#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// A flip book of objects: every FlipInterval seconds of game time the shown one is hidden and
// the next (wrapping round) shown. The designers leave the first object shown; each enabling
// starts again from it.
class UI_SpriteBookFlipper : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> SpriteObjects;
    float FlipInterval = 1.0f;

    int currIndex = 0;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<UI_SpriteBookFlipper>& t);

private:
    engine::Routine Flip();
};

}  // namespace game
