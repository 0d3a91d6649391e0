/*
 * Sets up the game's managers, pages and sounds in code, so that a test can run game frames
 * without loading a scene. The constructor picks the save folder, builds the objects, wires them
 * into GameManager and then, unless told not to, runs the first frame. Templates live in a
 * separate library scene, where MakeUnitType adds unit kinds on request. The save path is a
 * setting of the whole process, so worlds in one program must follow one another and not overlap.
 */
#pragma once

// A headless world holding the game's singletons as the game scene does, built in code, with a
// template library for the pooled kinds and a data folder of its own for the save file.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "engine/ui/Toggle.h"
#include "game/ContentTypes.h"
#include "game/factory/ObjectFactory.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStats.h"
#include "game/flow/SFX.h"
#include "game/necromancer/Player.h"
#include "game/persistence/GameSettings.h"
#include "game/persistence/SaveLoadSystem.h"
#include "game/ui/UI_SpeedyGhost.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"
#include "tests/support/QuietWorld.h"

namespace gametest {

// Reflection fills each component type's remap, which Instantiate needs to point a clone's
// references at the clone: register the game's types once per test program.
inline void RegisterTypesOnce() {
    // Static, so the registry lasts until the program ends.
    static engine::TypeRegistry types;
    // A static local is initialised once, even with several threads, so later calls do nothing.
    static bool done = [] {
        game::RegisterContentTypes(types);
        return true;
    }();
    (void)done;
}

// A fresh, empty folder under the system's temporary folder.
inline std::string MakeTempDir(const std::string& tag) {
    // Together with the process id, the counter keeps folders apart both between test programs
    // running side by side and between worlds in one program.
    static std::atomic<int> counter{0};
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("wightmoor-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a folder of the same name may be left from an earlier run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// A silent clip of the given length (seconds).
inline std::unique_ptr<engine::AudioClip> MakeClip(const std::string& name, float seconds) {
    // A low rate keeps the clips small: 2 seconds take 2000 samples.
    const int rate = 1000;
    return std::make_unique<engine::AudioClip>(name, rate, std::vector<float>(static_cast<size_t>(seconds * rate), 0.0f));
}

using testsupport::QuietWorld;

// A ready-made game world. The plain pointers refer to objects owned by world or library; player,
// saves and settings stay null when the Setup leaves them out.
struct GameTestWorld {
    struct Setup {
        bool withSaveLoad = true;
        bool withPlayer = true;
        bool withSettings = false;  // GameSettings (the settings file, focus pausing)
        bool runFirstFrame = true;  // GameManager's first frame: start-up, then the title screen
        std::string dataDir;        // empty: a fresh temporary folder
    };

    // Declared before world and therefore destroyed after it, so the templates outlast whatever
    // the world made from them.
    engine::Scene library{nullptr, "templates"};
    engine::World world{QuietWorld()};
    std::string dataDir;
    bool ownsDataDir = true;
    game::GameManager* gm = nullptr;
    game::GameStats* stats = nullptr;
    game::Player* player = nullptr;
    game::SaveLoadSystem* saves = nullptr;
    game::GameSettings* settings = nullptr;
    game::ObjectFactory* factory = nullptr;
    game::UI_SpeedyGhost* ghost = nullptr;
    engine::ui::Toggle* musicToggle = nullptr;
    engine::ui::Toggle* soundToggle = nullptr;
    engine::GameObject* intro = nullptr;
    engine::GameObject* tutorialUI = nullptr;
    engine::GameObject* tutorialObjectives = nullptr;
    engine::GameObject* titlePage = nullptr;
    engine::GameObject* playerHUD = nullptr;
    engine::GameObject* waveHUD = nullptr;
    engine::GameObject* endScreen = nullptr;
    engine::GameObject* clickCollider = nullptr;
    engine::GameObject* camera = nullptr;
    engine::AudioSource* bgm = nullptr;
    game::SFX* sfxTemplate = nullptr;
    std::unique_ptr<engine::AudioClip> titleMusic = MakeClip("music/title", 2.0f);
    std::unique_ptr<engine::AudioClip> victoryMusic = MakeClip("music/victory", 2.0f);
    std::unique_ptr<engine::AudioClip> defeatMusic = MakeClip("music/defeat", 2.0f);

    GameTestWorld() : GameTestWorld(Setup{}) {}
    explicit GameTestWorld(const Setup& setup) {
        RegisterTypesOnce();
        ownsDataDir = setup.dataDir.empty();
        dataDir = ownsDataDir ? MakeTempDir("save") : setup.dataDir;
        // Set before the save system and the settings are added, so they find the test's folder
        // and not a real one.
        engine::io::SetPersistentDataPath(dataDir);

        // The sound-effect player every PlaySFX takes from the factory.
        engine::GameObject* sfxProto = library.CreateGameObject("SFX");
        sfxProto->AddComponent<engine::AudioSource>();
        sfxTemplate = sfxProto->AddComponent<game::SFX>();
        sfxTemplate->Key = "sfx";

        auto make = [&](const char* name, bool active) {
            engine::GameObject* go = world.CreateGameObject(name);
            // Pages are switched off before components are added to them and before the first
            // frame runs.
            go->SetActive(active);
            return go;
        };
        camera = make("Main Camera", true);
        intro = make("Intro", false);
        tutorialUI = make("TutorialUI", false);
        tutorialObjectives = make("TutorialObjectives", false);
        titlePage = make("TitlePage", false);
        playerHUD = make("PlayerHUD", false);
        waveHUD = make("WaveHUD", false);
        endScreen = make("EndScreen", false);
        clickCollider = make("EditModeClickCollider", false);
        engine::GameObject* ghostObject = make("SpeedyGhost", false);
        ghost = ghostObject->AddComponent<game::UI_SpeedyGhost>();
        musicToggle = make("MusicToggle", true)->AddComponent<engine::ui::Toggle>();
        soundToggle = make("SoundToggle", true)->AddComponent<engine::ui::Toggle>();
        musicToggle->isOn = true;
        soundToggle->isOn = true;
        bgm = make("BGM", true)->AddComponent<engine::AudioSource>();
        bgm->group = engine::AudioGroup::Music;
        bgm->loop = true;

        engine::GameObject* managers = world.CreateGameObject("GameManager");
        stats = managers->AddComponent<game::GameStats>();
        if (setup.withPlayer) player = managers->AddComponent<game::Player>();
        if (setup.withSaveLoad) saves = managers->AddComponent<game::SaveLoadSystem>();
        if (setup.withSettings) settings = managers->AddComponent<game::GameSettings>();
        // Added after the other managers on this object. Its references are filled in below and
        // must be complete before the first frame, which runs its start-up.
        gm = managers->AddComponent<game::GameManager>();
        gm->GameCamera = camera->transform();
        gm->IntroScene = intro;
        gm->TutorialUI = tutorialUI;
        gm->TutorialObjectives = tutorialObjectives;
        gm->Page_TitleScreen = titlePage;
        gm->PlayerHUD = playerHUD;
        gm->WaveHUD = waveHUD;
        gm->EndScreen = endScreen;
        gm->EditModeClickCollider = clickCollider;
        gm->SpeedyGhost = ghost;
        gm->MusicToggle = musicToggle;
        gm->SoundToggle = soundToggle;
        gm->AudioSource_BGM = bgm;
        gm->SFXTemplate = sfxTemplate;
        // GameManager gets plain pointers; this struct keeps ownership of the clips.
        gm->BGM_Title = titleMusic.get();
        gm->BGM_Victory = victoryMusic.get();
        gm->BGM_Defeat = defeatMusic.get();

        factory = world.CreateGameObject("ObjectFactory")->AddComponent<game::ObjectFactory>();
        // With runFirstFrame off, a test can still change the set-up before start-up runs.
        if (setup.runFirstFrame) Frame();
    }

    ~GameTestWorld() {
        // The scene goes first, while the clips and the data folder still exist: the clips are
        // declared after world and would otherwise be destroyed before it.
        world.ResetScene();
        engine::io::SetPersistentDataPath("");
        std::error_code ec;
        // A folder passed in by the test is kept, so a second world can load what the first one
        // saved. The error code keeps a failed removal from throwing out of the destructor.
        if (ownsDataDir) std::filesystem::remove_all(dataDir, ec);
    }

    void Frame(double seconds = 1.0 / 60.0) { world.Frame(seconds); }
    void Frames(int n, double seconds = 1.0 / 60.0) { world.RunFrames(n, seconds); }
    // Runs frames of 1/50 s (one fixed step each) for the given real seconds.
    void RunSeconds(double seconds) { world.RunFor(seconds, 0.02); }

    std::string SavePath() const { return dataDir + "/WightmoorSave"; }
    bool LogHas(const std::string& text) { return world.log().Contains(text); }
};

// A unit type and its template, made in the library.
struct UnitType {
    // Owned here, while the prototype belongs to the library. The data must stay alive as long as
    // units made from the prototype are in use.
    std::unique_ptr<game::SO_Unit> data = std::make_unique<game::SO_Unit>();
    game::Unit* prototype = nullptr;
};

// Makes the data and its template point at each other. The data sits on the heap, so its address
// holds when the result is moved to the caller. The key also serves as the object's name and the
// unit's display name.
inline UnitType MakeUnitType(engine::Scene& library, const std::string& key, int layer,
                             game::MinionTags tags = game::MinionTags::Melee) {
    UnitType t;
    engine::GameObject* go = library.CreateGameObject(key);
    go->SetLayer(layer);
    t.prototype = go->AddComponent<game::Unit>();
    t.data->Key = key;
    t.data->Name = key;
    t.data->tag = tags;
    t.data->UnitTemplate = t.prototype;
    t.prototype->UnitData = t.data.get();
    return t;
}

}  // namespace gametest
