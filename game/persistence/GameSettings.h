#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine::io {
class FileLayer;
}

namespace game {

// The player's settings that are not progress: the music and sound volumes, whether the game
// pauses when it loses the focus (or goes to the background), and the interface scale. Kept in
// "WightmoorSettings" beside the save (pretty JSON), written the safe way at every change
// (temporary file, flush, rename, folder flush, the previous file kept as a backup). A damaged
// file is kept aside, the backup or the defaults are used, the save is never touched, and the
// player is told once through the save notice.
//
// It also does the pausing on focus loss: when the window loses the focus or the app goes to
// the background, a running game is paused and the music and sounds fall silent; when it comes
// back, the sound returns and the focus gives back its claim on the pause (GameManager): the
// game resumes unless something else still holds it (edit mode, a page, an offer, a question).
class GameSettings : public engine::Behaviour {
public:
    // The file's members, in the file's order.
    struct SettingsData {
        float MusicVolume = 0.0f;  // dB, kMinVolumeDb (silent) .. kMaxVolumeDb
        float SoundVolume = 0.0f;
        bool PauseOnFocusLoss = true;
        int InterfaceScale = 100;  // percent, one of kInterfaceScales
        bool operator==(const SettingsData&) const = default;
    };

    static constexpr float kMinVolumeDb = -40.0f;  // the slider's bottom step: silent
    static constexpr float kMaxVolumeDb = 0.0f;
    static constexpr float kVolumeStepDb = 2.0f;
    static constexpr float kSilentDb = -80.0f;     // what the mixer group gets when silent
    static constexpr std::array<int, 3> kInterfaceScales{100, 125, 150};
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    inline static engine::Ref<GameSettings> Instance;

    std::string savePath;  // the persistent data folder (taken at creation when empty)
    std::string settingsName = "WightmoorSettings";

    const SettingsData& data() const { return data_; }
    float musicVolume() const { return data_.MusicVolume; }
    float soundVolume() const { return data_.SoundVolume; }
    bool pauseOnFocusLoss() const { return data_.PauseOnFocusLoss; }
    int interfaceScale() const { return data_.InterfaceScale; }

    // Each applies the change at once and writes the file when the value changed.
    void SetMusicVolume(float decibels);
    void SetSoundVolume(float decibels);
    void SetPauseOnFocusLoss(bool pause);
    void SetInterfaceScale(int percent);
    engine::Event<> OnChanged;

    std::string SettingsFilePath() const;
    void LoadSettings();
    bool SaveSettings();
    bool damagedFileKeptAside() const { return damagedFileKeptAside_; }
    void SetFileLayer(engine::io::FileLayer* layer) { fileLayer_ = layer; }

    static std::string Serialise(const SettingsData& data);
    // False (the reason in *problem, `out` untouched) when the text is not a settings file or a
    // member is of the wrong kind. Missing members keep their defaults; values out of range are
    // brought to the nearest allowed one.
    static bool Deserialise(const std::string& text, SettingsData& out, std::string* problem);

    // The volume slider (0..1) in dB, on kVolumeStepDb steps; and back.
    static float SliderToDecibels(float slider);
    static float DecibelsToSlider(float decibels);
    // A volume brought onto the slider's steps and range.
    static float ClampVolume(float decibels);
    // What a mixer group is set to for a volume: kSilentDb when muted or at the bottom step.
    static float MixerDecibels(float volumeDb, bool muted);
    // The volume as the player reads it: "-12 dB", "0 dB", "Silent".
    static std::string VolumeText(float volumeDb);
    // The nearest allowed interface scale.
    static int ClampInterfaceScale(int percent);

    // ---- focus ----
    // Reported by the platform (through engine::Application): the game is in front (focused
    // and not in the background) or not.
    void SetInForeground(bool inForeground);
    // The game is away and the switch is on: the mixer keeps the music and sounds silent.
    bool mutedWhileAway() const { return away_; }
    // The pause now in force is the one focus loss made.
    bool pausedByFocus() const { return pausedByFocus_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<GameSettings>& t);

private:
    engine::io::FileLayer& files() const;
    void Changed();
    void ApplyInterfaceScale();
    void ApplyVolumes();
    void ForegroundChanged();

    SettingsData data_;
    bool damagedFileKeptAside_ = false;
    bool loaded_ = false;
    std::string pendingNotice_;  // told once the save's notice can take it
    bool away_ = false;
    bool pausedByFocus_ = false;
    bool listening_ = false;
    engine::io::FileLayer* fileLayer_ = nullptr;
};

using SettingsData = GameSettings::SettingsData;

}  // namespace game
