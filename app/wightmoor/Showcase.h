#pragma once

#include <vector>

#include "app/wightmoor/ShowcaseArt.h"
#include "engine/core/World.h"

namespace engine {
class Animator;
class Camera;
class LineRenderer;
class ParticleSystem;
class SpriteMask;
class SpriteRenderer;
namespace ui {
class Button;
class GridLayoutGroup;
class ScrollRect;
class Slider;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace wightmoor {

class ShowcaseController;

// The scene that shows the whole presentation layer at work: a graveyard strip and a castle
// wall of tiles, zombies walking and knights attacking (animators), a petrified statue (a
// sprite mask), a necromantic beam (a line), a summoning circle's sparks and a burst of embers
// (particles), and an interface with rich text, buttons, a toggle, a slider, a scroll list and a
// grid. Built in code for now; the art and the object tree move to content/ later.
// Keep the Showcase alive as long as the world: the sprites live in its art.
class Showcase {
public:
    static constexpr const char* kSceneId = "showcase";

    void Build(engine::World& world);

    ShowcaseArt art;
    engine::Camera* camera = nullptr;
    std::vector<engine::Animator*> zombies;
    std::vector<engine::Animator*> knights;
    engine::SpriteMask* statue = nullptr;
    engine::LineRenderer* beam = nullptr;
    engine::ParticleSystem* circleSparks = nullptr;
    engine::ParticleSystem* embers = nullptr;

    engine::GameObject* canvas = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Text* status = nullptr;
    engine::ui::Button* summonButton = nullptr;
    engine::ui::Button* walkButton = nullptr;
    engine::ui::Button* attackButton = nullptr;
    engine::ui::Toggle* pauseToggle = nullptr;
    engine::ui::Slider* speedSlider = nullptr;
    engine::ui::ScrollRect* horde = nullptr;
    std::vector<engine::ui::Button*> hordeItems;
    engine::ui::GridLayoutGroup* circleGrid = nullptr;
    ShowcaseController* controller = nullptr;
};

}  // namespace wightmoor
