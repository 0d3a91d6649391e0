#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/Describe.h"
#include "engine/content/EnumDescription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/core/Vector3.h"
#include "game/flow/GameState.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioSource;
class GameObject;
class Transform;
namespace ui {
class Toggle;
}
}  // namespace engine

namespace game {

class GameStats;
class PendingParts;
class SFX;
class SO_Overlord;
class UI_SpeedyGhost;
class UI_TitleScreen;

// The one object that knows which phase the game is in: start-up (save check, intro or title),
// the camera between the title view and the battlefield, the battle's set-up and tear-down in
// their fixed orders, pause and resume for pop-up pages, the game speed, the battle timer,
// the playable area's bounds, the music and the throttled sound effects. Other components ask
// it to change state and read the state to know whether a battle is running.
class GameManager : public engine::Behaviour {
public:
    enum class PopupPage : int32_t { None = 0, GameInfo = 1, Options = 2, Credits = 3, Tutorial = 4, Upgrade = 5, DeckViewer = 6 };

    inline static engine::Ref<GameManager> Instance;

    // ---- designer fields (the scene sets them) ----
    engine::Ref<engine::Transform> GameCamera;
    engine::Vector3 CameraPos_TitleScreen{0, 0, -10};
    engine::Vector3 CameraPos_Battlefield{0, 2, -10};
    float PixelsPerUnit = 16.0f;
    float Boundary_Top = 23.0f;
    float Boundary_Bot = -19.0f;
    float Boundary_Left = -10.0f;
    float Boundary_Right = 10.0f;
    engine::Ref<engine::GameObject> IntroScene;
    engine::Ref<engine::GameObject> TutorialObjectives;
    engine::Ref<engine::GameObject> TutorialUI;
    engine::Ref<engine::GameObject> Page_TitleScreen;
    engine::Ref<engine::GameObject> PlayerHUD;
    engine::Ref<engine::GameObject> WaveHUD;
    engine::Ref<engine::GameObject> EndScreen;
    engine::Ref<UI_SpeedyGhost> SpeedyGhost;
    engine::Ref<engine::GameObject> EditModeClickCollider;
    engine::Ref<engine::AudioSource> AudioSource_BGM;
    engine::Ref<engine::ui::Toggle> MusicToggle;
    engine::Ref<engine::ui::Toggle> SoundToggle;
    const SFX* SFXTemplate = nullptr;
    const engine::AudioClip* BGM_Title = nullptr;
    const engine::AudioClip* BGM_Victory = nullptr;
    const engine::AudioClip* BGM_Defeat = nullptr;

    engine::Event<> OnGameStart;
    engine::Event<> OnGameEnd;

    // ---- state and flow ----
    // Records the state first, then runs its entry action; the current state again does nothing.
    void SetGameState(GameState newState);
    GameState GetGameState() const { return currGameState_; }
    GameState currGameState() const { return currGameState_; }
    PopupPage currPopup() const { return currPopup_; }

    void AppStartup();
    void TitleScreen();
    void OverlordSelection();
    void BattlefieldSelection() {}
    void ArtifactSelection() {}
    void GameStart();
    void GameEnd(bool win);
    void GameReward() {}

    void ToBattle();
    // The overlord page's confirmation: stores the chosen overlord, resets the necromancer's
    // battle state and starts the battle unless one is running.
    void SetPlayerOverlord(const SO_Overlord* newOverlordData);
    void SetBattlefield(const std::string& /*battlefieldUID*/) {}
    void PlayIntro();
    void EndIntro();
    void RemoveIntroAndTutorial();

    // ---- pop-up pages, pause and speed ----
    void SetPopupPage(PopupPage newPopup);
    void GameInfo() { PauseGame(); }
    void Options() { PauseGame(); }
    void Credits() { PauseGame(); }
    void Upgrade() { PauseGame(); }
    void Tutorial() { PauseGame(); }
    void DeckViewer() { PauseGame(); }
    // Pauses; while pause claims stand, also marks that someone else paused the game, so the
    // last claim released leaves that pause to its maker.
    void PauseGame();
    // Undoes every pause, claimed or not; the claims stand until their owners release them.
    void ResumeGame();

    // ---- pause claims ----
    // A page or a pause of its own (the help and options pages, the back key's question, focus
    // loss) claims the pause under its object and releases it on closing. Releasing the last
    // claim resumes the game, but only when the game was running before the first claim and
    // nothing paused it beside the claims since (edit mode, a mutation offer, the tome, whose
    // own pause and resume stay as they are). A claim of a destroyed owner lapses.
    void ClaimPause(engine::Object* owner);
    void ReleasePause(engine::Object* owner);
    // Forgets the owner's claim without resuming, for an owner that closes some other way (its
    // battle ended, its parent hidden).
    void DropPauseClaim(engine::Object* owner);
    bool HoldsPause(const engine::Object* owner) const;

    void ToggleGameSpeed();
    void SetGameSpeed(float newSpeed);
    void ResetGameSpeed() { SetGameSpeed(1.0f); }
    float gameSpeed() const { return gameSpeed_; }

    // ---- music and sound effects ----
    // At most `limit` copies of the clip play at once (a limit below 1 counts as 1).
    void PlaySFX(const engine::AudioClip* audioClip, float volume, int priority, int limit,
                 bool overwriteOldestAudioPastLimit);
    void SFXNotActive(SFX* sfx);
    void PlayBGM(const engine::AudioClip* audioClip);
    void StopBGM();
    // The music playing, or the one a fade under way is heading to (none once stopped): what a
    // page that plays its own tune goes back to.
    const engine::AudioClip* currentBGM() const;
    void MusicSettingsChanged(engine::ui::Toggle* musicToggle);
    void SoundSettingsChanged(engine::ui::Toggle* soundToggle);
    bool isMusicMuted() const { return isMusicMuted_; }
    bool isSoundMuted() const { return isSoundMuted_; }
    // Sets both mixer groups from the switches, the volumes of the settings and the silence
    // while the game is away (see GameSettings).
    void RefreshMixer();
    // Players of each clip now playing, oldest first.
    size_t ActiveSFXCount(const std::string& clipName) const;
    int currFrame() const { return currFrame_; }
    int audioOverwriteFrame() const { return audioOverwriteFrame_; }

    // The parts of the game the flow calls that are not built yet (see PendingParts.h); null
    // goes back to the ones this build has. Not copied to a clone.
    void SetPendingParts(PendingParts* parts) { *pendingParts_ = parts; }

    // ---- hooks ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<GameManager>& t);

    // The frame counter wraps to 0 the frame after it has reached this value.
    static constexpr int kFrameCounterWrap = 1'000'000;
    static int AdvanceFrameCounter(int current) { return current >= kFrameCounterWrap ? 0 : current + 1; }
    // Replacements of a playing sound are at least this many frames apart (all clips together).
    static constexpr int kOverwriteFrameGap = 5;

private:
    engine::Routine BattleTimer();
    engine::Routine FadeMusic(const engine::AudioClip* next);
    void SetObjectActive(const engine::Ref<engine::GameObject>& object, bool active);
    void ShowSpeedyGhost(bool show);
    // The pause itself: physics on request only, time stopped, the speed toggle hidden.
    void Pause();
    // Removes the owner's claim and lapsed ones; false when the owner held none.
    bool RemovePauseClaim(const engine::Object* owner);
    void MoveCamera(engine::Vector3 position);
    // Scene data the flow needs is missing (a designer's error): said in the log, step skipped.
    void ReportMissing(const char* what);
    // The title page's component (none in a scene without one).
    UI_TitleScreen* titlePage() const;
    PendingParts& parts();
    void ApplyMixerVolume(const char* parameter, bool muted);

    GameState currGameState_ = GameState::None;
    PopupPage currPopup_ = PopupPage::None;
    engine::Ref<GameStats> gameStats_;
    bool isMusicMuted_ = false;
    bool isSoundMuted_ = false;
    engine::Transient<std::unordered_map<std::string, std::vector<engine::Ref<SFX>>>> activeSFXDict_;
    int currFrame_ = 0;
    int audioOverwriteFrame_ = 0;
    bool bgmRequested_ = false;
    const engine::AudioClip* requestedBGM_ = nullptr;
    float gameSpeed_ = 1.0f;
    engine::Transient<std::vector<engine::Ref<engine::Object>>> pauseClaims_;
    bool resumeOnLastRelease_ = false;
    bool handlersAttached_ = false;
    engine::Transient<engine::RoutineHandle> battleTimer_;
    engine::Transient<PendingParts*> pendingParts_;
};

WIGHTMOOR_ENUM(GameManager::PopupPage, None, GameInfo, Options, Credits, Tutorial, Upgrade, DeckViewer)

}  // namespace game
