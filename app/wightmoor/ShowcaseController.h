#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class LineRenderer;
class ParticleSystem;
namespace ui {
class Button;
class Slider;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace wightmoor {

// Makes the showcase answer the player: the buttons summon sparks, set the zombies walking and
// the knights attacking; the toggle pauses the game (time scale 0) while the interface keeps
// working; the slider sets the game speed; a horde entry selects its name; a press on the world
// (not on the interface) moves the summoning circle there; the back key (Escape) sends the game
// to the background. The status line tells what the pointer and the player did.
class ShowcaseController final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Animator>> zombies;
    std::vector<engine::Ref<engine::Animator>> knights;
    engine::Ref<engine::ParticleSystem> circleSparks;
    engine::Ref<engine::ParticleSystem> embers;
    engine::Ref<engine::LineRenderer> beam;  // from the graveyard to the last zombie
    engine::Ref<engine::ui::Text> status;
    engine::Ref<engine::ui::Button> summonButton;
    engine::Ref<engine::ui::Button> walkButton;
    engine::Ref<engine::ui::Button> attackButton;
    engine::Ref<engine::ui::Toggle> pauseToggle;
    engine::Ref<engine::ui::Slider> speedSlider;
    std::vector<std::pair<engine::Ref<engine::ui::Button>, std::string>> hordeItems;
    float walkSpeed = 0.8f;     // world units per second
    float walkLeft = -6.0f;     // the zombies pace between these x positions
    float walkRight = -1.5f;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

    int clicks() const { return clicks_; }
    int summons() const { return summons_; }
    const std::string& selected() const { return selected_; }
    float gameSpeed() const;

private:
    void Listen();
    void Summon();
    void ToggleWalk();
    void ToggleAttack();
    void ApplySpeed();
    int clicks_ = 0;
    int summons_ = 0;
    bool walking_ = true;
    bool attacking_ = true;
    std::string selected_ = "none";
    std::vector<float> heading_;
    bool started_ = false;
    bool listening_ = false;
};

}  // namespace wightmoor
