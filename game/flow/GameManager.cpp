/*
 * Drives the game from startup through title screen and battle to the results, and owns the clock,
 * the music and the limits on sound effects. SetGameState records the new state and runs its
 * handler, which switches pages and calls the player, wave, circle and factory singletons in a
 * fixed order. Pausing goes through pop-up pages or through claims held by objects; both stop the
 * same time scale, and gameSpeed_ keeps the speed to return to. Sound effects are counted per clip
 * name in a registry that PlaySFX fills and SFXNotActive empties. Most missing scene objects are
 * skipped or logged, so a partial scene still runs.
 */
#include "game/flow/GameManager.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Toggle.h"
#include "game/circles/CircleManager.h"
#include "game/factory/ObjectFactory.h"
#include "game/flow/GameConstants.h"
#include "game/flow/GameStats.h"
#include "game/flow/PendingParts.h"
#include "game/flow/SFX.h"
#include "game/flow/Singleton.h"
#include "game/necromancer/Player.h"
#include "game/persistence/GameSettings.h"
#include "game/persistence/SaveLoadSystem.h"
#include "game/tutorial/TutorialSequence.h"
#include "game/ui/UI_EndScreen.h"
#include "game/ui/UI_SpeedyGhost.h"
#include "game/ui/UI_TitleScreen.h"
#include "game/waves/WaveManager.h"

namespace game {

// ---- hooks --------------------------------------------------------------------------------

void GameManager::Awake() {
    if (!RegisterSingleton(this, Instance)) return;
    gameSpeed_ = 1.0f;
}

void GameManager::OnDestroy() {
    // The listeners capture this, so they must be gone before the manager is, or a later click on
    // a toggle would call into a destroyed object.
    if (MusicToggle) MusicToggle->OnValueChanged.RemoveListeners(this);
    if (SoundToggle) SoundToggle->OnValueChanged.RemoveListeners(this);
    ClearSingleton(this, Instance);
}

void GameManager::Start() {
    // AppStartup moves on to the title screen before this call returns, so the pop-up page is
    // cleared with the title screen already set up.
    if (currGameState_ != GameState::AppStartup) SetGameState(GameState::AppStartup);
    if (currPopup_ != PopupPage::None) {
        currPopup_ = PopupPage::None;
        ResumeGame();
    }
}

void GameManager::Update() {
    currFrame_ = AdvanceFrameCounter(currFrame_);
}

// ---- state and flow -----------------------------------------------------------------------

void GameManager::SetGameState(GameState newState) {
    // Asking for the current state does nothing, so a battle can only be started again after
    // passing through another state.
    if (newState == currGameState_) return;
    // Stored before the handler runs, because handlers read it and may change state themselves:
    // AppStartup ends by asking for TitleScreen, and that nested call must not be overwritten
    // afterwards.
    currGameState_ = newState;
    switch (newState) {
        case GameState::AppStartup: AppStartup(); break;
        case GameState::TitleScreen: TitleScreen(); break;
        case GameState::OverlordSelection: OverlordSelection(); break;
        case GameState::BattlefieldSelection: BattlefieldSelection(); break;
        case GameState::ArtifactSelection: ArtifactSelection(); break;
        case GameState::GameStart: GameStart(); break;
        case GameState::GameEndWin: GameEnd(true); break;
        case GameState::GameEndLose: GameEnd(false); break;
        case GameState::GameReward: GameReward(); break;
        case GameState::None:
        case GameState::AppQuitting: break;
    }
}

void GameManager::AppStartup() {
    SaveLoadSystem* saves = SaveLoadSystem::Instance.get();
    if (saves == nullptr) ReportMissing("no SaveLoadSystem in the scene: starting as a new player");
    if (saves != nullptr && saves->CheckForSave()) {
        isMusicMuted_ = false;
        isSoundMuted_ = false;
        saves->LoadGame();
        const SaveData& data = saves->PlayerSaveData;
        isMusicMuted_ = data.IsMusicMuted;
        isSoundMuted_ = data.IsSoundMuted;
        // A toggle shows "on" for audible, the reverse of the saved flag: IsMusicMuted true gives
        // a switch that is off.
        if (MusicToggle) MusicToggle->SetIsOnWithoutNotify(!isMusicMuted_);
        if (SoundToggle) SoundToggle->SetIsOnWithoutNotify(!isSoundMuted_);
        // The switches are restored without their handlers, so the mixer is set here: a player
        // who muted the music last time starts in silence.
        ApplyMixerVolume("MusicVolume", isMusicMuted_);
        ApplyMixerVolume("SFXVolume", isSoundMuted_);
        // A saved wanted level of 0 or less still gets the intro; from 1 on, the intro and
        // tutorial objects are destroyed for this session.
        if (data.WantedLevel <= 0) PlayIntro();
        else RemoveIntroAndTutorial();
    } else {
        PlayIntro();
    }

    // Attached only now, so restoring the switches from the save does not write the save again.
    if (!handlersAttached_) {
        // Keeps a second pass through AppStartup from adding the handlers again, which would save
        // and set the mixer twice for one click.
        handlersAttached_ = true;
        if (MusicToggle) {
            MusicToggle->OnValueChanged.AddListener(this, [this](bool) { MusicSettingsChanged(MusicToggle.get()); });
        }
        if (SoundToggle) {
            SoundToggle->OnValueChanged.AddListener(this, [this](bool) { SoundSettingsChanged(SoundToggle.get()); });
        }
    }
    // Comes last, so the title screen is built after the save is loaded and the intro is either
    // shown or removed.
    SetGameState(GameState::TitleScreen);
}

void GameManager::TitleScreen() {
    // The results page hides itself when it is left; a title screen reached another way hides it too.
    SetObjectActive(EndScreen, false);
    SetObjectActive(Page_TitleScreen, true);
    if (UI_TitleScreen* title = titlePage()) title->InitTitleScreen();
    MoveCamera(CameraPos_TitleScreen);
    PlayBGM(BGM_Title);
    ShowSpeedyGhost(false);
}

void GameManager::OverlordSelection() { SetObjectActive(Page_TitleScreen, false); }

void GameManager::GameStart() {
    // Kept in a field because BattleTimer adds its seconds through it.
    if (!gameStats_) gameStats_ = GameStats::Instance;
    // Every battle counts from nothing, even when the last one's results page was never left.
    if (GameStats* stats = gameStats_.get()) stats->ResetGameStats();
    ObjectFactory* factory = ObjectFactory::Instance.get();
    // The field is cleared before the overlord is spawned further down; the other way round, the
    // clearing would run with the new overlord already on it.
    if (factory != nullptr) factory->KillAllActiveObjects();
    else ReportMissing("no ObjectFactory in the scene: nothing to clear");
    // With both counters at 0 their distance is 0 too, so PlaySFX replaces no running sound until
    // the frame counter has moved kOverwriteFrameGap on.
    currFrame_ = 0;
    audioOverwriteFrame_ = 0;
    Player* player = Player::Instance.get();
    if (player != nullptr) player->InitPlayerStats();
    else ReportMissing("no Player in the scene: the necromancer's battle state is not reset");
    SetObjectActive(Page_TitleScreen, false);
    SetObjectActive(WaveHUD, true);
    MoveCamera(CameraPos_Battlefield);
    // An old timer still waiting would see GameStart again and go on counting beside the new one,
    // adding two seconds for each one played.
    if (*battleTimer_) StopRoutine(*battleTimer_);
    *battleTimer_ = StartRoutine(BattleTimer());
    parts().ResetMutations();
    if (CircleManager* circles = CircleManager::Instance.get()) circles->ResetCircleManager();
    else ReportMissing("no CircleManager in the scene: the circle bonuses are not reset");
    if (player != nullptr) player->SpawnOverlord();
    SetObjectActive(PlayerHUD, true);
    SetObjectActive(EditModeClickCollider, true);
    if (player != nullptr) player->StartEssenceGeneration();
    if (WaveManager* waves = WaveManager::Instance.get()) waves->InitWave();
    else ReportMissing("no WaveManager in the scene: the battle has no enemy side");
    // A missing player counts as level 0 and so takes the tutorial branch below.
    int wanted = player != nullptr ? player->GetActualWantedLevel() : 0;
    if (wanted != 0) {
        ShowSpeedyGhost(true);
    } else {
        SetObjectActive(TutorialUI, true);
        ShowSpeedyGhost(false);
        // The first battle's timeline waits for the tutorial's last step; with no tutorial to
        // start it (a scene without one) it starts at once rather than never.
        const bool guided = TutorialUI && TutorialUI->GetComponent<TutorialSequence>() != nullptr;
        // TutorialUI is also null once RemoveIntroAndTutorial has run, so a level 0 battle after
        // that starts its wave here.
        if (!guided) {
            if (WaveManager* waves = WaveManager::Instance.get()) waves->StartWave();
        }
    }
    // Invoked last, so listeners find the stats reset, the overlord spawned and the wave set up.
    OnGameStart.Invoke();
}

// Counts game seconds, not real ones: a pause adds nothing, and at speed 1.5 a real minute adds
// about 90.
engine::Routine GameManager::BattleTimer() {
    while (currGameState_ == GameState::GameStart) {
        co_await engine::WaitForSeconds(1.0f);
        // The battle may have ended during the wait; the second in progress is then not counted.
        if (currGameState_ != GameState::GameStart) break;
        if (GameStats* stats = gameStats_.get()) stats->BattleDuration += 1.0f;
    }
}

// By now currGameState_ is already one of the two end states, so code called from here that checks
// for GameStart sees the battle as over.
void GameManager::GameEnd(bool win) {
    if (*battleTimer_) StopRoutine(*battleTimer_);
    *battleTimer_ = {};
    // Sets the time scale as well as the stored speed, so the results page runs at normal speed
    // after a battle played at 1.5.
    SetGameSpeed(1.0f);
    if (WaveManager* waves = WaveManager::Instance.get()) waves->StopWaveManager();
    SetObjectActive(PlayerHUD, false);
    SetObjectActive(WaveHUD, false);
    SetObjectActive(EditModeClickCollider, false);
    if (Player* player = Player::Instance.get()) player->StopEssenceGeneration();
    // Listeners run before the factory clears the field, so they can still look at the units that
    // were left.
    OnGameEnd.Invoke();
    if (ObjectFactory* factory = ObjectFactory::Instance.get()) factory->KillAllActiveObjects();
    SetObjectActive(EndScreen, true);
    if (UI_EndScreen* results = EndScreen ? EndScreen->GetComponent<UI_EndScreen>() : nullptr) results->InitializeEndScreen(win);
    else ReportMissing("no UI_EndScreen on the results page: the battle is not paid out");
    // Sounds of the finished battle no longer count towards a clip's limit. One that ends later
    // finds no entry in SFXNotActive, which then simply returns.
    activeSFXDict_->clear();
    PlayBGM(win ? BGM_Victory : BGM_Defeat);
}

void GameManager::ToBattle() {
    if (currGameState_ != GameState::GameStart) SetGameState(GameState::GameStart);
}

void GameManager::SetPlayerOverlord(const SO_Overlord* newOverlordData) {
    if (Player* player = Player::Instance.get()) {
        // The data is set before InitPlayerStats so that the stats can be built from the new
        // overlord. GameStart calls InitPlayerStats again; during a running battle this call is
        // the only one.
        player->overlordData = newOverlordData;
        player->InitPlayerStats();
    } else {
        ReportMissing("no Player in the scene: the chosen overlord is not kept");
    }
    if (currGameState_ != GameState::GameStart) SetGameState(GameState::GameStart);
}

void GameManager::PlayIntro() {
    SetObjectActive(IntroScene, true);
    // The character info stays hidden behind the intro until EndIntro shows it again.
    if (UI_TitleScreen* title = titlePage()) title->CharacterInfoGroupVisibility(false);
}

void GameManager::EndIntro() {
    SetObjectActive(IntroScene, false);
    // Usually the title screen is already the current state, since AppStartup goes on to it while
    // the intro is showing.
    if (currGameState_ != GameState::TitleScreen) SetGameState(GameState::TitleScreen);
    if (UI_TitleScreen* title = titlePage()) {
        title->CharacterInfoGroupVisibility(true);
        title->ConfirmSelection();
    }
}

void GameManager::RemoveIntroAndTutorial() {
    // Walks over pointers to the fields themselves, so that setting *ref to null clears the member
    // and not a copy. Later calls to SetObjectActive on them then do nothing.
    for (engine::Ref<engine::GameObject>* ref : {&IntroScene, &TutorialObjectives, &TutorialUI}) {
        if (engine::GameObject* go = ref->get()) engine::Destroy(go);
        *ref = nullptr;
    }
}

// ---- pop-up pages, pause and speed ----------------------------------------------------------

void GameManager::SetPopupPage(PopupPage newPopup) {
    // Going from one page straight to another pauses again without a resume in between; only None
    // lets the clock run.
    if (newPopup == currPopup_) return;
    currPopup_ = newPopup;
    if (newPopup == PopupPage::None) ResumeGame();
    else PauseGame();
}

void GameManager::PauseGame() {
    // A null owner removes no live claim, only those whose object is gone, so the check below
    // counts living owners.
    RemovePauseClaim(nullptr);
    // An explicit pause outlasts the claims: when the last owner lets go, the game stays paused
    // until ResumeGame is called.
    if (!pauseClaims_->empty()) resumeOnLastRelease_ = false;
    Pause();
}

void GameManager::Pause() {
    // Only a circle dragged in edit mode asks for steps while paused, so its contacts stay current.
    world().GetSystem<engine::Physics2D>().SetSimulationMode(engine::SimulationMode2D::Script);
    // gameSpeed_ is left alone, so a game paused at 1.5 resumes at 1.5.
    world().time().timeScale = 0.0f;
    ShowSpeedyGhost(false);
}

void GameManager::ClaimPause(engine::Object* owner) {
    if (owner == nullptr) return;
    RemovePauseClaim(nullptr);
    // Only the first claim looks at the clock, since later ones find it already stopped. With A
    // and B claiming a game running at 1.5, releasing A changes nothing and releasing B resumes at
    // 1.5. If a page had paused the game before A, the last release leaves it paused.
    if (pauseClaims_->empty()) resumeOnLastRelease_ = world().time().timeScale != 0.0f;
    // An owner is listed once however often it claims, so a single release is enough.
    if (!HoldsPause(owner)) pauseClaims_->push_back(owner);
    Pause();
}

void GameManager::ReleasePause(engine::Object* owner) {
    // Someone without a claim cannot resume the game, not even when the list is empty.
    if (!RemovePauseClaim(owner)) return;
    // ResumeGame does not clear the claims, so the clock may already be running here; it is then
    // left as it is.
    if (pauseClaims_->empty() && resumeOnLastRelease_ && world().time().timeScale == 0.0f) ResumeGame();
}

// Gives up the claim without touching the clock, even when it was the last one; ReleasePause is
// the call that may resume.
void GameManager::DropPauseClaim(engine::Object* owner) { RemovePauseClaim(owner); }

bool GameManager::HoldsPause(const engine::Object* owner) const {
    if (owner == nullptr) return false;
    // A reference to a destroyed object yields null and so never matches the owner, which is not
    // null here.
    return std::any_of(pauseClaims_->begin(), pauseClaims_->end(), [owner](const auto& c) { return c.get() == owner; });
}

bool GameManager::RemovePauseClaim(const engine::Object* owner) {
    // Must be asked before the erase, which removes the evidence.
    const bool held = HoldsPause(owner);
    std::erase_if(*pauseClaims_, [owner](const auto& c) { return c.get() == nullptr || c.get() == owner; });
    return held;
}

void GameManager::ResumeGame() {
    // Does not look at the claims: a direct call starts the clock even while some owner still
    // holds one.
    world().time().timeScale = gameSpeed_;
    world().GetSystem<engine::Physics2D>().SetSimulationMode(engine::SimulationMode2D::Automatic);
    const Player* player = Player::Instance.get();
    // The ghost returns only in a battle from wanted level 1 on, which keeps it hidden on the
    // title screen and in the tutorial battle.
    if (currGameState_ == GameState::GameStart && player != nullptr && player->GetActualWantedLevel() > 0) {
        ShowSpeedyGhost(true);
    }
}

void GameManager::ToggleGameSpeed() { SetGameSpeed(gameSpeed_ < 1.25f ? 1.5f : 1.0f); }

void GameManager::SetGameSpeed(float newSpeed) {
    // A slow machine is held at normal speed: a frame of 0.1 seconds is a rate of 10, not above
    // the threshold of 12, so a request for 1.5 becomes 1.0.
    if (!GameConstants::PerformanceCheck_CanSummon(world())) newSpeed = 1.0f;
    gameSpeed_ = newSpeed;
    world().time().timeScale = newSpeed;
    if (UI_SpeedyGhost* ghost = SpeedyGhost.get()) ghost->SetSpeedText(newSpeed);
}

// ---- music and sound effects -----------------------------------------------------------------

void GameManager::PlaySFX(const engine::AudioClip* audioClip, float volume, int priority, int limit,
                          bool overwriteOldestAudioPastLimit) {
    if (audioClip == nullptr) return;
    // A limit below one (a designer's 0) allows one copy at a time: a replacement then always
    // has a player to switch off, and the clip is not silenced for the rest of the battle.
    limit = std::max(limit, 1);
    auto& registry = *activeSFXDict_;
    auto it = registry.find(audioClip->name());
    if (it == registry.end()) {
        it = registry.emplace(audioClip->name(), std::vector<engine::Ref<SFX>>{}).first;
    } else {
        // References to destroyed players are dropped first, or they would use up the limit.
        std::erase_if(it->second, [](const engine::Ref<SFX>& r) { return !r; });
        if (static_cast<int>(it->second.size()) >= limit) {
            // Without permission to replace, the new sound is the one that gives way and the
            // running copies play on.
            if (!overwriteOldestAudioPastLimit) return;
            // The frame of the last replacement is shared by all clips, so a burst of different
            // sounds also gets only one replacement per gap.
            if (std::abs(currFrame_ - audioOverwriteFrame_) < kOverwriteFrameGap) return;
            // New copies are appended, so the front is the oldest. It leaves the list before being
            // switched off, because that may lead to SFXNotActive, which edits the same list. With
            // a limit of 2 and copies A and B, A goes and the list ends as B and the new one.
            engine::Ref<SFX> oldest = it->second.front();
            it->second.erase(it->second.begin());
            if (SFX* sfx = oldest.get()) sfx->gameObject()->SetActive(false);
            audioOverwriteFrame_ = currFrame_;
            it = registry.find(audioClip->name());  // switching off may have touched the registry
            if (it == registry.end()) {
                it = registry.emplace(audioClip->name(), std::vector<engine::Ref<SFX>>{}).first;
            }
        }
    }
    ObjectFactory* factory = ObjectFactory::Instance.get();
    if (factory == nullptr || SFXTemplate == nullptr) {
        ReportMissing(factory == nullptr ? "no ObjectFactory in the scene: sound effect not played"
                                         : "GameManager has no SFXTemplate: sound effect not played");
        return;
    }
    SFX* sfx = factory->SpawnSFX(SFXTemplate, engine::Vector2::zero(), engine::Quaternion::identity());
    if (sfx == nullptr) return;
    // The clip is handed over before the player is registered, since SFXNotActive finds the entry
    // through the player's clip.
    sfx->InitializeSFX(audioClip, volume, priority);
    // Looks the name up again instead of using the iterator, which spawning or initializing may
    // have made stale; a vanished entry is created anew.
    registry[audioClip->name()].push_back(sfx);
}

// Has to be called while the player still holds its clip, because the clip's name is the key. The
// entry stays in the registry even when its list becomes empty.
void GameManager::SFXNotActive(SFX* sfx) {
    if (sfx == nullptr) return;
    const engine::AudioClip* clip = sfx->clip();
    if (clip == nullptr) return;
    auto it = activeSFXDict_->find(clip->name());
    if (it == activeSFXDict_->end()) return;
    std::erase_if(it->second, [sfx](const engine::Ref<SFX>& r) { return !r || r.get() == sfx; });
}

size_t GameManager::ActiveSFXCount(const std::string& clipName) const {
    auto it = activeSFXDict_->find(clipName);
    if (it == activeSFXDict_->end()) return 0;
    // Counts live references instead of the list's size, as destroyed players stay listed until
    // the next PlaySFX or SFXNotActive for that clip.
    return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(),
                                             [](const engine::Ref<SFX>& r) { return static_cast<bool>(r); }));
}

void GameManager::PlayBGM(const engine::AudioClip* audioClip) {
    // A state without music of its own leaves the current piece playing; silence has to be asked
    // for with StopBGM.
    if (audioClip == nullptr) return;
    engine::AudioSource* source = AudioSource_BGM.get();
    if (source == nullptr) {
        ReportMissing("GameManager has no AudioSource_BGM: music not played");
        return;
    }
    bgmRequested_ = true;
    requestedBGM_ = audioClip;
    // With nothing to fade out, the first piece starts at once at the source's present volume.
    if (source->clip == nullptr) {
        source->clip = audioClip;
        source->Play();
        return;
    }
    StartRoutine(FadeMusic(audioClip));
}

void GameManager::StopBGM() {
    if (!AudioSource_BGM) return;
    bgmRequested_ = true;
    requestedBGM_ = nullptr;
    StartRoutine(FadeMusic(nullptr));
}

const engine::AudioClip* GameManager::currentBGM() const {
    // Every fade lasts as long, so the last change asked for is the one that stays.
    if (bgmRequested_) return requestedBGM_;
    const engine::AudioSource* source = AudioSource_BGM.get();
    return source != nullptr ? source->clip : nullptr;
}

engine::Routine GameManager::FadeMusic(const engine::AudioClip* next) {
    // Real time: the music fades while the game is paused too. A second change during a fade
    // runs its own fade alongside; the last one to finish leaves its clip playing.
    for (int i = 0; i < 10; ++i) {
        // Ten steps of 0.1 take full volume to silence in about a second; a source starting at 0.5
        // is silent halfway and waits out the rest. The source is fetched anew in each step
        // because it may disappear during a wait.
        if (engine::AudioSource* source = AudioSource_BGM.get()) source->volume = std::max(0.0f, source->volume - 0.1f);
        co_await engine::WaitForSecondsRealtime(0.1f);
    }
    engine::AudioSource* source = AudioSource_BGM.get();
    if (source == nullptr) co_return;
    source->Stop();
    // After a stop, the source keeps its old clip and a volume of 0. The next PlayBGM therefore
    // comes through this routine too, and the volume is set back to 1 here.
    if (next != nullptr) {
        source->clip = next;
        source->volume = 1.0f;
        source->Play();
    }
}

void GameManager::MusicSettingsChanged(engine::ui::Toggle* musicToggle) {
    // A missing toggle counts as not muted. The flag changes before SaveGame, so a save that reads
    // it gets the new choice.
    isMusicMuted_ = musicToggle != nullptr && !musicToggle->isOn;
    if (SaveLoadSystem* saves = SaveLoadSystem::Instance.get()) saves->SaveGame();
    ApplyMixerVolume("MusicVolume", isMusicMuted_);
}

void GameManager::SoundSettingsChanged(engine::ui::Toggle* soundToggle) {
    isSoundMuted_ = soundToggle != nullptr && !soundToggle->isOn;
    if (SaveLoadSystem* saves = SaveLoadSystem::Instance.get()) saves->SaveGame();
    ApplyMixerVolume("SFXVolume", isSoundMuted_);
}

void GameManager::ApplyMixerVolume(const char* parameter, bool muted) {
    // Without settings the groups play at full volume, as the switches alone would have them.
    float volume = GameSettings::kMaxVolumeDb;
    if (const GameSettings* settings = GameSettings::Instance.get()) {
        // Any parameter name other than "MusicVolume" gets the sound volume.
        volume = std::string_view(parameter) == "MusicVolume" ? settings->musicVolume() : settings->soundVolume();
        // Silence while away is added only to this call's copy; the player's own choice in the
        // flags stays untouched, so RefreshMixer can bring the volume back later.
        muted = muted || settings->mutedWhileAway();
    }
    world().GetSystem<engine::AudioMixer>().SetFloat(parameter, GameSettings::MixerDecibels(volume, muted));
}

// Works from the stored flags and current settings, without moving the toggles or writing the
// save.
void GameManager::RefreshMixer() {
    ApplyMixerVolume("MusicVolume", isMusicMuted_);
    ApplyMixerVolume("SFXVolume", isSoundMuted_);
}

// ---- helpers --------------------------------------------------------------------------------

void GameManager::SetObjectActive(const engine::Ref<engine::GameObject>& object, bool active) {
    // A reference that is unset or whose object is gone is skipped silently, which lets the state
    // handlers switch pages without checking each one.
    if (engine::GameObject* go = object.get()) go->SetActive(active);
}

void GameManager::ShowSpeedyGhost(bool show) {
    UI_SpeedyGhost* ghost = SpeedyGhost.get();
    if (ghost == nullptr) return;
    // Set before the ghost appears, so it does not show the speed from an earlier time.
    if (show) ghost->SetSpeedText(gameSpeed_);
    ghost->gameObject()->SetActive(show);
}

void GameManager::MoveCamera(engine::Vector3 position) {
    if (engine::Transform* camera = GameCamera.get()) camera->SetPosition(position);
}

void GameManager::ReportMissing(const char* what) { world().log().Info(std::string("GameManager: ") + what); }

UI_TitleScreen* GameManager::titlePage() const {
    // Null when the page or its component is missing; callers test for it.
    return Page_TitleScreen ? Page_TitleScreen->GetComponent<UI_TitleScreen>() : nullptr;
}

// Parts set on this manager take precedence; otherwise the shared built ones are used.
PendingParts& GameManager::parts() { return *pendingParts_ != nullptr ? **pendingParts_ : PendingParts::Built(); }

void GameManager::Describe(engine::TypeBuilder<GameManager>& t) {
    t.Field("GameCamera", &GameManager::GameCamera)
        .Field("CameraPos_TitleScreen", &GameManager::CameraPos_TitleScreen)
        .Field("CameraPos_Battlefield", &GameManager::CameraPos_Battlefield)
        .Field("PixelsPerUnit", &GameManager::PixelsPerUnit).Range(1, 1024)
        .Field("Boundary_Top", &GameManager::Boundary_Top)
        .Field("Boundary_Bot", &GameManager::Boundary_Bot)
        .Field("Boundary_Left", &GameManager::Boundary_Left)
        .Field("Boundary_Right", &GameManager::Boundary_Right)
        .Field("IntroScene", &GameManager::IntroScene)
        .Field("TutorialObjectives", &GameManager::TutorialObjectives)
        .Field("TutorialUI", &GameManager::TutorialUI)
        .Field("Page_TitleScreen", &GameManager::Page_TitleScreen)
        .Field("PlayerHUD", &GameManager::PlayerHUD)
        .Field("WaveHUD", &GameManager::WaveHUD)
        .Field("EndScreen", &GameManager::EndScreen)
        .Field("SpeedyGhost", &GameManager::SpeedyGhost)
        .Field("EditModeClickCollider", &GameManager::EditModeClickCollider)
        .Field("AudioSource_BGM", &GameManager::AudioSource_BGM)
        .Field("MusicToggle", &GameManager::MusicToggle)
        .Field("SoundToggle", &GameManager::SoundToggle)
        .Field("SFXTemplate", &GameManager::SFXTemplate).Required()
        .Field("BGM_Title", &GameManager::BGM_Title)
        .Field("BGM_Victory", &GameManager::BGM_Victory)
        .Field("BGM_Defeat", &GameManager::BGM_Defeat);
    // What the interface's buttons may call.
    t.Method("ToBattle", &GameManager::ToBattle)
        .Method("ToggleGameSpeed", &GameManager::ToggleGameSpeed)
        .Method("ResetGameSpeed", &GameManager::ResetGameSpeed)
        .Method("PauseGame", &GameManager::PauseGame)
        .Method("ResumeGame", &GameManager::ResumeGame)
        .Method("EndIntro", &GameManager::EndIntro)
        .Method("GameInfo", &GameManager::GameInfo)
        .Method("Options", &GameManager::Options)
        .Method("Credits", &GameManager::Credits)
        .Method("Upgrade", &GameManager::Upgrade)
        .Method("Tutorial", &GameManager::Tutorial)
        .Method("DeckViewer", &GameManager::DeckViewer)
        .Method("StopBGM", &GameManager::StopBGM)
        .Method("SetGameState", [](GameManager& gm, const std::string& name) {
            // The name is resolved when the button is pressed. An unknown one is logged as an
            // error and the state stays as it was.
            if (auto value = DescribeEnum(GameState{}).Find(name)) gm.SetGameState(static_cast<GameState>(*value));
            else gm.world().log().Error("GameManager: no game state named \"" + name + "\"");
        })
        .Method("SetPopupPage", [](GameManager& gm, const std::string& name) {
            // Goes through SetPopupPage, so a page opened by a button pauses the game just as one
            // opened from code.
            if (auto value = DescribeEnum(PopupPage{}).Find(name)) gm.SetPopupPage(static_cast<PopupPage>(*value));
            else gm.world().log().Error("GameManager: no pop-up page named \"" + name + "\"");
        });
}

}  // namespace game
