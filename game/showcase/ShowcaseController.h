#pragma once

#include <string>
#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class LineRenderer;
class ParticleSystem;
namespace ui {
class Slider;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace game {

// Makes the showcase scene (content/scenes/showcase.json) answer the player. Its widgets call
// it through bindings in the scene file: Summon bursts sparks, ToggleWalk sets the zombies
// walking or standing, ToggleAttack the knights fighting or idle, Select(name) picks a horde
// entry, SetPaused(on) stops game time (the interface keeps working), SetSpeed(value) sets the
// game speed from 0.25x to 2x. Each frame it walks the zombies to and fro, keeps the beam on the
// last zombie, moves the summoning circle to a press on the world (not on the interface), sends
// the game to the background on the back key, pauses on Space and writes the status line.
class ShowcaseController final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ShowcaseController>& t);

    std::vector<engine::Ref<engine::Animator>> Zombies;
    std::vector<engine::Ref<engine::Animator>> Knights;
    engine::Ref<engine::ParticleSystem> CircleSparks;
    engine::Ref<engine::ParticleSystem> Embers;
    engine::Ref<engine::LineRenderer> Beam;  // from the graveyard to the last zombie
    engine::Ref<engine::ui::Text> Status;
    engine::Ref<engine::ui::Toggle> PauseToggle;
    engine::Ref<engine::ui::Slider> SpeedSlider;
    float WalkSpeed = 0.8f;   // world units per second
    float WalkLeft = -6.0f;   // the zombies pace between these x positions
    float WalkRight = -1.5f;

    void Start() override;
    void Update() override;

    void Summon();
    void ToggleWalk();
    void ToggleAttack();
    void Select(const std::string& name);
    void SetPaused(bool paused);
    void SetSpeed(float sliderValue);

    int clicks() const { return clicks_; }
    int summons() const { return summons_; }
    const std::string& selected() const { return selected_; }
    float gameSpeed() const { return 0.25f + 1.75f * speedValue_; }

private:
    void ApplyTimeScale();
    int clicks_ = 0;
    int summons_ = 0;
    bool walking_ = true;
    bool attacking_ = true;
    bool paused_ = false;
    float speedValue_ = 0.75f / 1.75f;  // x1
    std::string selected_ = "none";
    std::vector<float> heading_;
};

}  // namespace game
