#pragma once

#include <array>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Slider;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

// The options page: the music and sound switches (GameManager's own, which the save keeps),
// the two volume sliders with their values in dB, the switch for pausing when the game loses
// the focus and the interface scale (one of three sizes, the chosen one checked). Every change
// takes effect at once and is kept in the settings file. Opening pauses the game; closing
// resumes it only when it was running before (opened over another page or in edit mode, the
// game stays paused).
class UI_OptionsPage : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Slider> MusicSlider;
    engine::Ref<engine::ui::Text> MusicVolumeText;
    engine::Ref<engine::ui::Slider> SoundSlider;
    engine::Ref<engine::ui::Text> SoundVolumeText;
    engine::Ref<engine::ui::Toggle> FocusToggle;
    engine::Ref<engine::ui::Toggle> Scale100;
    engine::Ref<engine::ui::Toggle> Scale125;
    engine::Ref<engine::ui::Toggle> Scale150;

    void OpenPage();
    void ClosePage();
    bool isOpen() const;
    // Shows the settings as they stand.
    void RefreshPage();

    // The options page of the scene (shown or not), or null.
    static UI_OptionsPage* Find(engine::World& world);

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<UI_OptionsPage>& t);

private:
    std::array<engine::ui::Toggle*, 3> scaleToggles() const;
    void ScaleChosen(int index);
    void Listen();

    bool listening_ = false;
    bool refreshing_ = false;
};

// A button that opens the options page, wherever it is placed (the title page, the help page):
// it finds the page in the scene itself.
class UI_OptionsButton : public engine::Behaviour {
public:
    void Open();
    static void Describe(engine::TypeBuilder<UI_OptionsButton>& t);
};

}  // namespace game
