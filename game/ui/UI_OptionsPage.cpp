/*
 * Connects the sliders and toggles of the options page to GameSettings and holds the game paused
 * while the page is open. A control's listener writes the setting, and RefreshPage copies the
 * stored settings back to the controls and texts. The flag refreshing_ keeps those two directions
 * from feeding each other. The pause goes through GameManager as a claim in this page's name:
 * OpenPage claims it, ClosePage releases it, and OnDisable drops it when the page goes off without
 * ClosePage.
 */
#include "game/ui/UI_OptionsPage.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/flow/GameManager.h"
#include "game/persistence/GameSettings.h"
#include "game/ui/LabelWriting.h"
#include "game/ui/UI_PageTransition.h"

namespace game {

// The order must match GameSettings::kInterfaceScales, as RefreshPage and ScaleChosen use one
// index for both. An entry is null when its toggle is not assigned, so callers test each one.
std::array<engine::ui::Toggle*, 3> UI_OptionsPage::scaleToggles() const {
    return {Scale100.get(), Scale125.get(), Scale150.get()};
}

UI_OptionsPage* UI_OptionsPage::Find(engine::World& world) {
    return world.scene().FindObjectOfType<UI_OptionsPage>(true);
}

void UI_OptionsPage::OpenPage() {
    // Read before SetShown, after which the page would count as open and the pause would not be
    // claimed. A page still sliding out counts as closed, so reopening it then claims the pause
    // again.
    const bool wasOpen = isOpen();
    UI_PageTransition::SetShown(gameObject(), true);
    // Start calls this too; whichever comes first adds the listeners and the other call does
    // nothing.
    Listen();
    RefreshPage();
    if (wasOpen) return;
    // Over a running game the page pauses it, and gives it back on close; over a paused one
    // (another page, edit mode, an offer) it leaves the pause to whoever made it.
    if (GameManager* gm = GameManager::Instance.get()) gm->ClaimPause(this);
}

void UI_OptionsPage::ClosePage() {
    if (!isOpen()) return;
    // Released before the page is hidden: a page without a transition goes off at once, and
    // OnDisable would then drop the claim before it could resume the game.
    if (GameManager* gm = GameManager::Instance.get()) gm->ReleasePause(this);
    UI_PageTransition::SetShown(gameObject(), false);
}

// During its exit the object is still active, so the transition is asked as well; this keeps a
// second ClosePage from releasing the pause twice.
bool UI_OptionsPage::isOpen() const {
    if (!gameObject()->activeSelf()) return false;
    const auto* transition = gameObject()->GetComponent<UI_PageTransition>();
    return transition == nullptr || !transition->hiding();
}

void UI_OptionsPage::RefreshPage() {
    const GameSettings* settings = GameSettings::Instance.get();
    if (settings == nullptr) return;
    // While this is set the volume, focus and scale listeners return at once, so filling in the
    // controls cannot write settings back.
    refreshing_ = true;
    if (engine::ui::Slider* s = MusicSlider.get()) s->SetValueWithoutNotify(GameSettings::DecibelsToSlider(settings->musicVolume()));
    if (engine::ui::Slider* s = SoundSlider.get()) s->SetValueWithoutNotify(GameSettings::DecibelsToSlider(settings->soundVolume()));
    SetText(MusicVolumeText, GameSettings::VolumeText(settings->musicVolume()));
    SetText(SoundVolumeText, GameSettings::VolumeText(settings->soundVolume()));
    if (engine::ui::Toggle* t = FocusToggle.get()) t->SetIsOnWithoutNotify(settings->pauseOnFocusLoss());
    const auto toggles = scaleToggles();
    for (size_t i = 0; i < toggles.size(); ++i) {
        // Every toggle is written, not just the chosen one, so a new choice also unchecks the
        // previous size.
        if (toggles[i] != nullptr) toggles[i]->SetIsOnWithoutNotify(GameSettings::kInterfaceScales[i] == settings->interfaceScale());
    }
    refreshing_ = false;
}

// The index goes unchecked into the scale table, so it must be a position from scaleToggles, 0 to
// 2.
void UI_OptionsPage::ScaleChosen(int index) {
    if (refreshing_) return;
    if (GameSettings* settings = GameSettings::Instance.get()) settings->SetInterfaceScale(GameSettings::kInterfaceScales[index]);
    // A second press on the chosen size keeps it chosen: one of the three is always checked.
    RefreshPage();
}

void UI_OptionsPage::Listen() {
    if (listening_) return;
    // Without this mark each opening would add another set of listeners, and one change would be
    // handled several times.
    listening_ = true;
    if (engine::ui::Slider* s = MusicSlider.get()) {
        s->OnValueChanged.AddListener(this, [this](float v) {
            if (refreshing_) return;
            if (GameSettings* settings = GameSettings::Instance.get()) settings->SetMusicVolume(GameSettings::SliderToDecibels(v));
            // Reads the stored volume back, so the slider and its dB text show what the settings
            // hold rather than the raw slider position.
            RefreshPage();
        });
    }
    if (engine::ui::Slider* s = SoundSlider.get()) {
        s->OnValueChanged.AddListener(this, [this](float v) {
            if (refreshing_) return;
            if (GameSettings* settings = GameSettings::Instance.get()) settings->SetSoundVolume(GameSettings::SliderToDecibels(v));
            RefreshPage();
        });
    }
    if (engine::ui::Toggle* t = FocusToggle.get()) {
        t->OnValueChanged.AddListener(this, [this](bool on) {
            if (refreshing_) return;
            if (GameSettings* settings = GameSettings::Instance.get()) settings->SetPauseOnFocusLoss(on);
        });
    }
    const auto toggles = scaleToggles();
    for (size_t i = 0; i < toggles.size(); ++i) {
        // The toggle's new value is ignored, because a press that unchecks the current size must
        // still count as choosing it. The index is captured by value, as the loop variable is gone
        // when the listener runs.
        if (toggles[i] != nullptr) toggles[i]->OnValueChanged.AddListener(this, [this, i](bool) { ScaleChosen(static_cast<int>(i)); });
    }
}

void UI_OptionsPage::Start() {
    Listen();
    RefreshPage();
}

void UI_OptionsPage::OnDisable() {
    // Hidden some other way, the page gives up its claim on the pause and resumes nothing.
    if (GameManager* gm = GameManager::Instance.get()) gm->DropPauseClaim(this);
}

// The listeners capture this page, so they must be removed before it is gone; a control that
// outlived it would otherwise call into a destroyed object.
void UI_OptionsPage::OnDestroy() {
    if (engine::ui::Slider* s = MusicSlider.get()) s->OnValueChanged.RemoveListeners(this);
    if (engine::ui::Slider* s = SoundSlider.get()) s->OnValueChanged.RemoveListeners(this);
    if (engine::ui::Toggle* t = FocusToggle.get()) t->OnValueChanged.RemoveListeners(this);
    for (engine::ui::Toggle* t : scaleToggles()) {
        if (t != nullptr) t->OnValueChanged.RemoveListeners(this);
    }
}

void UI_OptionsPage::Describe(engine::TypeBuilder<UI_OptionsPage>& t) {
    t.Field("MusicSlider", &UI_OptionsPage::MusicSlider)
        .Field("MusicVolumeText", &UI_OptionsPage::MusicVolumeText)
        .Field("SoundSlider", &UI_OptionsPage::SoundSlider)
        .Field("SoundVolumeText", &UI_OptionsPage::SoundVolumeText)
        .Field("FocusToggle", &UI_OptionsPage::FocusToggle)
        .Field("Scale100", &UI_OptionsPage::Scale100)
        .Field("Scale125", &UI_OptionsPage::Scale125)
        .Field("Scale150", &UI_OptionsPage::Scale150);
    t.Method("OpenPage", &UI_OptionsPage::OpenPage).Method("ClosePage", &UI_OptionsPage::ClosePage);
}

void UI_OptionsButton::Open() {
    if (UI_OptionsPage* page = UI_OptionsPage::Find(world())) page->OpenPage();
    else world().log().Info("UI_OptionsButton: no options page in the scene");
}

void UI_OptionsButton::Describe(engine::TypeBuilder<UI_OptionsButton>& t) { t.Method("Open", &UI_OptionsButton::Open); }

}  // namespace game
