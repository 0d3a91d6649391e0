/*
 * Holds the player's settings, keeps them in a JSON file and applies them to the mixer and the
 * interface. Awake loads and applies them; Start applies the volumes again, delivers any notice
 * about a damaged file and begins listening for focus changes. Each setter brings its value to an
 * allowed one, stops if nothing changed, and otherwise stores it, applies it where needed, saves
 * and notifies. Focus loss shares the volume path: away_ mutes the sound through ApplyVolumes
 * while the stored volumes stay untouched.
 */
#include "game/persistence/GameSettings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/app/Application.h"
#include "engine/audio/AudioMixer.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/File.h"
#include "engine/io/FileLayer.h"
#include "engine/io/Json.h"
#include "engine/ui/UISystem.h"
#include "game/flow/GameManager.h"
#include "game/flow/Singleton.h"
#include "game/persistence/KeptFile.h"
#include "game/persistence/SaveLoadSystem.h"

namespace game {

namespace json = engine::json;

// ---- values -----------------------------------------------------------------------------------

float GameSettings::ClampVolume(float db) {
    // NaN would pass through std::clamp unchanged, so non-finite values are caught first and
    // become the loudest volume.
    if (!std::isfinite(db)) return kMaxVolumeDb;
    db = std::clamp(db, kMinVolumeDb, kMaxVolumeDb);
    // Rounds to the nearest whole step: if the step were 2, -6.8 would give -3.4, round to -3 and
    // end as -6. The result stays within the limits as long as both are multiples of the step.
    return std::round(db / kVolumeStepDb) * kVolumeStepDb;
}

float GameSettings::SliderToDecibels(float slider) {
    if (!std::isfinite(slider)) slider = 1.0f;
    // The slider runs linearly in decibels, so 0.5 lands midway between the two limits before
    // rounding to a step.
    return ClampVolume(kMinVolumeDb + std::clamp(slider, 0.0f, 1.0f) * (kMaxVolumeDb - kMinVolumeDb));
}

float GameSettings::DecibelsToSlider(float db) {
    // Because the volume is snapped first, a slider position sent through SliderToDecibels and
    // back can return slightly moved, onto the nearest step.
    return (ClampVolume(db) - kMinVolumeDb) / (kMaxVolumeDb - kMinVolumeDb);
}

float GameSettings::MixerDecibels(float volumeDb, bool muted) {
    const float v = ClampVolume(volumeDb);
    // The lowest volume counts as silence, not as a very quiet level, so it gets the same mixer
    // value as muting.
    return muted || v <= kMinVolumeDb ? kSilentDb : v;
}

std::string GameSettings::VolumeText(float volumeDb) {
    const float v = ClampVolume(volumeDb);
    if (v <= kMinVolumeDb) return "Silent";
    // The cast drops any fraction, so the text is exact only while volume steps are whole
    // decibels.
    return engine::Format("{0} dB", static_cast<int>(v));
}

int GameSettings::ClampInterfaceScale(int percent) {
    int best = kInterfaceScales.front();
    for (int s : kInterfaceScales) {
        // The strict comparison lets the earlier entry win a tie: in a list holding 100 and then
        // 150, a request for 125 would give 100.
        if (std::abs(s - percent) < std::abs(best - percent)) best = s;
    }
    return best;
}

// ---- the file -----------------------------------------------------------------------------------

std::string GameSettings::Serialise(const SettingsData& data) {
    json::Value root = json::Value::MakeObject();
    root.Set("MusicVolume", static_cast<int>(ClampVolume(data.MusicVolume)));
    root.Set("SoundVolume", static_cast<int>(ClampVolume(data.SoundVolume)));
    root.Set("PauseOnFocusLoss", data.PauseOnFocusLoss);
    root.Set("InterfaceScale", ClampInterfaceScale(data.InterfaceScale));
    return json::Write(root) + "\n";
}

bool GameSettings::Deserialise(const std::string& text, SettingsData& out, std::string* problem) {
    auto fail = [problem](const std::string& why) {
        if (problem != nullptr) *problem = why;
        return false;
    };
    std::optional<json::Value> root = ParseJsonObject(text, problem);
    if (!root) return false;
    // Values are gathered in a local copy that starts from the defaults, so a failure halfway
    // leaves the caller's out untouched.
    SettingsData data;
    auto number = [&](const char* name, auto& field) {
        const json::Value* v = root->Find(name);
        // A missing key is not an error; the field keeps its default, so a file that lacks a
        // setting still loads.
        if (v == nullptr) return true;
        if (!v->isNumber() || !std::isfinite(v->asNumber())) return false;
        // Limited before the cast, because converting a double beyond the range of int is
        // undefined. An InterfaceScale of 1e12 becomes 1000000 here and then the nearest allowed
        // scale below.
        const double n = std::clamp(v->asNumber(), -1e6, 1e6);
        field = static_cast<std::remove_reference_t<decltype(field)>>(n);
        return true;
    };
    if (!number("MusicVolume", data.MusicVolume)) return fail("MusicVolume is not a number");
    if (!number("SoundVolume", data.SoundVolume)) return fail("SoundVolume is not a number");
    if (!number("InterfaceScale", data.InterfaceScale)) return fail("InterfaceScale is not a number");
    if (const json::Value* v = root->Find("PauseOnFocusLoss")) {
        if (!v->isBool()) return fail("PauseOnFocusLoss is not true or false");
        data.PauseOnFocusLoss = v->asBool();
    }
    data.MusicVolume = ClampVolume(data.MusicVolume);
    data.SoundVolume = ClampVolume(data.SoundVolume);
    data.InterfaceScale = ClampInterfaceScale(data.InterfaceScale);
    out = data;
    return true;
}

engine::io::FileLayer& GameSettings::files() const {
    return fileLayer_ != nullptr ? *fileLayer_ : engine::io::FileLayer::Real();
}

std::string GameSettings::SettingsFilePath() const { return engine::io::JoinPath(savePath, settingsName); }

void GameSettings::LoadSettings() {
    loaded_ = true;
    damagedFileKeptAside_ = false;
    // Deserialise fills this only on success, so a failed read leaves it at the defaults.
    SettingsData read;
    const KeptFileLoad found = LoadKeptFile(SettingsFilePath(), files(), world().log(), "GameSettings", "settings",
                                            [&](const std::string& path, std::string* problem) {
                                                std::string error;
                                                std::optional<std::string> text =
                                                    engine::io::ReadTextFile(path, &error, kMaxFileBytes);
                                                if (!text) {
                                                    if (problem != nullptr) *problem = "cannot be read (" + error + ")";
                                                    return false;
                                                }
                                                return Deserialise(*text, read, problem);
                                            });
    damagedFileKeptAside_ = found.keptAside;
    std::string told;
    switch (found.outcome) {
        case KeptFileLoad::Outcome::Missing: data_ = {}; break;
        case KeptFileLoad::Outcome::Loaded: data_ = read; break;
        case KeptFileLoad::Outcome::LoadedBackup:
            data_ = read;
            told = "Your settings could not be read, so the previous ones were restored.";
            break;
        case KeptFileLoad::Outcome::Unusable:
            data_ = {};
            told = "Your settings could not be read, so the defaults are back.";
            break;
    }
    ApplyInterfaceScale();
    ApplyVolumes();
    if (told.empty()) return;
    // Kept for Start to deliver, since this load runs during Awake.
    pendingNotice_ = told + found.AsideNote();
    SaveSettings();  // a sound file again, so the player is told only this once
}

bool GameSettings::SaveSettings() {
    std::string error;
    // The folder is created first; if that fails, the || skips the write and the error text is the
    // folder's.
    if (!engine::io::CreateDirectories(savePath, &error) ||
        !engine::io::WriteFileAtomic(SettingsFilePath(), Serialise(data_), &error, true, files())) {
        world().log().Error("GameSettings: could not write the settings file " + SettingsFilePath() + ": " + error +
                            " (the previous file is unchanged)");
        return false;
    }
    return true;
}

// ---- changes ----------------------------------------------------------------------------------

void GameSettings::SetMusicVolume(float db) {
    db = ClampVolume(db);
    // The new value is already snapped, so dragging a slider within one step compares equal and
    // writes no file.
    if (db == data_.MusicVolume) return;
    data_.MusicVolume = db;
    ApplyVolumes();
    Changed();
}

void GameSettings::SetSoundVolume(float db) {
    db = ClampVolume(db);
    if (db == data_.SoundVolume) return;
    data_.SoundVolume = db;
    ApplyVolumes();
    Changed();
}

void GameSettings::SetPauseOnFocusLoss(bool pause) {
    if (pause == data_.PauseOnFocusLoss) return;
    data_.PauseOnFocusLoss = pause;
    Changed();
}

void GameSettings::SetInterfaceScale(int percent) {
    percent = ClampInterfaceScale(percent);
    if (percent == data_.InterfaceScale) return;
    data_.InterfaceScale = percent;
    ApplyInterfaceScale();
    Changed();
}

void GameSettings::Changed() {
    // The result is ignored on purpose of order: listeners are told of the new value even when the
    // write failed, as it is already in force for this session.
    SaveSettings();
    OnChanged.Invoke();
}

void GameSettings::ApplyInterfaceScale() {
    // The stored percentage becomes a factor, so 125 is passed on as 1.25.
    world().GetSystem<engine::ui::UISystem>().SetInterfaceScale(static_cast<float>(data_.InterfaceScale) / 100.0f);
}

void GameSettings::ApplyVolumes() {
    // When a game manager exists, it refreshes the mixer; the direct writes below serve only a
    // world without one.
    if (GameManager* gm = GameManager::Instance.get()) {
        gm->RefreshMixer();
        return;
    }
    auto& mixer = world().GetSystem<engine::AudioMixer>();
    mixer.SetFloat("MusicVolume", MixerDecibels(data_.MusicVolume, away_));
    mixer.SetFloat("SFXVolume", MixerDecibels(data_.SoundVolume, away_));
}

// ---- focus ----------------------------------------------------------------------------------------

void GameSettings::SetInForeground(bool inForeground) {
    GameManager* gm = GameManager::Instance.get();
    if (!inForeground) {
        // Losing focus and being minimised can both report the same departure; away_ lets only the
        // first one act.
        if (away_ || !data_.PauseOnFocusLoss) return;
        away_ = true;
        // away_ must be set before this call, because the volumes are worked out from it.
        ApplyVolumes();
        // A game paused already (edit mode, a page, an offer, the leave question) stays as it is,
        // and is not ours to resume.
        if (gm != nullptr && world().time().timeScale != 0.0f) {
            gm->ClaimPause(this);
            pausedByFocus_ = true;
        }
        return;
    }
    // Tests away_ and not the PauseOnFocusLoss option, so switching the option off while away
    // still brings back the sound and releases the pause.
    if (!away_) return;
    away_ = false;
    ApplyVolumes();
    const bool ours = pausedByFocus_;
    pausedByFocus_ = false;
    // Resumed only when nothing else paused the game since and no page still holds it.
    if (ours && gm != nullptr) gm->ReleasePause(this);
}

void GameSettings::ForegroundChanged() {
    const auto& app = world().GetSystem<engine::Application>();
    // Both conditions must hold, so a window that is restored but not focused still counts as
    // away.
    SetInForeground(app.focused() && !app.minimized());
}

// ---- the component --------------------------------------------------------------------------------

void GameSettings::Awake() {
    // A component that fails to register as the single instance stops here and loads nothing.
    if (!RegisterSingleton(this, Instance)) return;
    // A savePath set beforehand is kept; only an empty one falls back to the platform's data
    // folder.
    if (savePath.empty()) savePath = engine::io::PersistentDataPath();
    // Read before the interface's first layout and before the music starts.
    LoadSettings();
}

void GameSettings::Start() {
    ApplyVolumes();
    if (!pendingNotice_.empty()) {
        // The notice is cleared below even when there is no save system to show it, so it is
        // offered once.
        if (SaveLoadSystem* saves = SaveLoadSystem::Instance.get()) saves->Tell(pendingNotice_);
        pendingNotice_.clear();
    }
    // Guards against subscribing twice, which would run ForegroundChanged twice per event.
    if (!listening_) {
        listening_ = true;
        auto& app = world().GetSystem<engine::Application>();
        app.OnFocusChanged.AddListener(this, [this](bool) { ForegroundChanged(); });
        app.OnMinimizedChanged.AddListener(this, [this](bool) { ForegroundChanged(); });
    }
}

void GameSettings::OnDestroy() {
    if (listening_) {
        // Looked up with a null check, so teardown also works when the application system is no
        // longer there.
        if (auto* app = world().FindSystem<engine::Application>()) {
            app->OnFocusChanged.RemoveListeners(this);
            app->OnMinimizedChanged.RemoveListeners(this);
        }
    }
    ClearSingleton(this, Instance);
}

void GameSettings::Describe(engine::TypeBuilder<GameSettings>&) {}

}  // namespace game
