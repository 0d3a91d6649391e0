// The whole game flow on the shipped content, headless: start-up, the title page, a battle
// started and ended through the interface's own buttons, the results page, the way back, the
// save file written and read on the next launch.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/File.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "game/ContentTypes.h"
#include "game/factory/ObjectFactory.h"
#include "game/factory/VFX.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStats.h"
#include "game/flow/PendingParts.h"
#include "game/flow/SFX.h"
#include "game/necromancer/Player.h"
#include "game/persistence/SaveLoadSystem.h"
#include "game/waves/WaveManager.h"
#include "tests/support/ShippedContent.h"

using game::GameManager;
using game::GameState;

namespace {

int LiveChildren(const game::ObjectFactory& factory, bool withSounds = true) {
    int n = 0;
    for (const engine::Transform* t : factory.transform()->children()) {
        if (t->gameObject()->IsDestroyed()) continue;
        if (!withSounds && t->gameObject()->GetComponent<game::SFX>() != nullptr) continue;
        n += 1;
    }
    return n;
}

// One launch of the game on the shipped content.
struct Launch {
    engine::World world;
    GameManager* gm = nullptr;

    explicit Launch(const std::string& dataDir) : world(Options()) {
        engine::io::SetPersistentDataPath(dataDir);
        const engine::AssetDatabase& db = testsupport::ShippedContent();
        db.settings().ApplyTo(world);
        world.GetSystem<engine::ui::UISystem>();
        db.InstantiateScene("scenes/game", world.scene());
        gm = GameManager::Instance.get();
    }
    ~Launch() {
        world.ResetScene();
        engine::io::SetPersistentDataPath("");
    }
    static engine::WorldOptions Options() {
        engine::WorldOptions o;
        o.logEcho = false;
        return o;
    }
    engine::GameObject* Find(const char* path) { return world.scene().Find(path, true); }
    void Click(const char* path) {
        engine::GameObject* go = Find(path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<engine::ui::Button>()->OnClick.Invoke();
    }
    void Run(double seconds) { world.RunFor(seconds, 1.0 / 60.0); }
    // The results page's button: a first press may end the renown bar's climb, the next leaves.
    void LeaveResults() {
        for (int i = 0; i < 2 && gm->GetGameState() != GameState::TitleScreen; ++i) Click("Canvas/End Screen/Continue");
        EXPECT_EQ(gm->GetGameState(), GameState::TitleScreen);
    }
};

// The flow's calls into the parts still to come, in their order; each still does what its
// entry does.
struct PartsJournal : game::PendingParts {
    using Base = game::PendingParts;
    std::vector<std::string> calls;

    void ResetMutations() override { Note("ResetMutations"); Base::ResetMutations(); }
    void BeginTutorial() override { Note("BeginTutorial"); Base::BeginTutorial(); }
    void Note(const char* call) { calls.push_back(call); }
    // The calls made since the last look.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

}  // namespace

TEST(GameFlow, ShippedContentLoadsClean) {
    const engine::AssetDatabase& db = testsupport::ShippedContent();
    for (const auto& p : db.problems().Sorted()) ADD_FAILURE() << p.ToString();
    EXPECT_TRUE(db.HasScene("scenes/game"));
}

TEST(GameFlow, StartToBattleToResultsAndBack) {
    std::string dir = (std::filesystem::temp_directory_path() / ("wightmoor-e2e-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir);
    {
        PartsJournal parts;  // outlives the game that calls it
        Launch game(dir);
        ASSERT_NE(game.gm, nullptr);
        game.gm->SetPendingParts(&parts);
        game.Run(0.1);
        // A new player: the intro, over the title page, whose buttons wait for its end.
        EXPECT_EQ(game.gm->GetGameState(), GameState::TitleScreen);
        EXPECT_TRUE(game.Find("Canvas/Intro")->activeSelf());
        EXPECT_TRUE(game.Find("Canvas/Title Page")->activeSelf());
        EXPECT_FALSE(game.Find("Canvas/Title Page/Start")->activeSelf());
        EXPECT_FALSE(game.Find("Canvas/Title Page/Save Notice")->activeSelf());
        auto* music = game.Find("Music")->GetComponent<engine::AudioSource>();
        EXPECT_EQ(music->clip, testsupport::ShippedContent().Get<engine::AudioClip>("music/title"));
        EXPECT_TRUE(music->isPlaying());

        std::vector<std::string> order;
        std::vector<std::string> partsAtGameStart, partsAtGameEnd;
        bool wavesSetUpAtGameStart = false, wavesRunningAtGameEnd = true;
        game.gm->OnGameStart.AddListener([&] {
            order.push_back("OnGameStart");
            partsAtGameStart = parts.calls;
            const game::WaveManager* waves = game::WaveManager::Instance.get();
            wavesSetUpAtGameStart = waves != nullptr && waves->isWaveInit && waves->GetBoss() != nullptr;
        });
        int objectsAtGameEnd = -1;
        game.gm->OnGameEnd.AddListener([&] {
            order.push_back("OnGameEnd");
            objectsAtGameEnd = LiveChildren(*game::ObjectFactory::Instance);
            partsAtGameEnd = parts.calls;
            wavesRunningAtGameEnd = game::WaveManager::Instance->isWaveInit;
        });
        // The intro's end confirms the first necromancer and starts the first battle.
        game.Click("Canvas/Intro/Skip");
        EXPECT_FALSE(game.Find("Canvas/Intro")->activeSelf());
        EXPECT_EQ(game.gm->GetGameState(), GameState::GameStart);
        EXPECT_EQ(order, (std::vector<std::string>{"OnGameStart"}));
        EXPECT_FALSE(game.Find("Canvas/Title Page")->activeSelf());
        EXPECT_TRUE(game.Find("Canvas/Wave HUD")->activeSelf());
        EXPECT_TRUE(game.Find("Canvas/Player HUD")->activeSelf());
        EXPECT_TRUE(game.Find("Battlefield/Edit Mode Click Area")->activeSelf());
        EXPECT_TRUE(game.Find("Canvas/Tutorial")->activeSelf());  // wanted level 0: the first battle
        EXPECT_FALSE(game.Find("Canvas/Speedy Ghost")->activeSelf());
        // The essence income runs, the enemy's side is set up (its boss pinned); the parts still to
        // come are called in the battle's order, all before OnGameStart.
        EXPECT_TRUE(game::Player::Instance->canRegenEssence);
        EXPECT_TRUE(wavesSetUpAtGameStart);
        const std::vector<std::string> setUp = {"ResetMutations", "BeginTutorial"};
        EXPECT_EQ(partsAtGameStart, setUp);
        EXPECT_EQ(parts.Take(), setUp);

        // Effects, sounds and statuses work on the shipped templates.
        auto* factory = game::ObjectFactory::Instance.get();
        const auto* explosion = testsupport::ShippedContent().FindTemplate<game::VFX>("templates/fx/explosion");
        ASSERT_NE(explosion, nullptr);
        game::VFX* fx = factory->SpawnVFX(explosion, {0, 5}, 1.0f);
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(game.gm->ActiveSFXCount("sounds/explosion"), 1u);
        game.Run(3.0);
        EXPECT_FALSE(fx->gameObject()->activeSelf());  // its particles are done: back in the pool
        EXPECT_EQ(factory->PooledVFXCount("fx_explosion"), 1u);
        EXPECT_FLOAT_EQ(game::GameStats::Instance->BattleDuration, 3.0f);
        const auto* grave = testsupport::ShippedContent().FindTemplate<engine::GameObject>("templates/fx/gravestone");
        engine::GameObject* placed = factory->SpawnGeneric("gravestone", grave, {2, 2}, engine::Quaternion::identity());
        ASSERT_NE(placed, nullptr);

        // The battle ends (as the boss's death will end it); the results page opens.
        game.gm->SetGameState(GameState::GameEndWin);
        EXPECT_EQ(order, (std::vector<std::string>{"OnGameStart", "OnGameEnd"}));
        EXPECT_GT(objectsAtGameEnd, 0);  // its listeners ran while the battle's objects existed
        EXPECT_EQ(LiveChildren(*factory, /*withSounds*/ false), 0);  // emptied after OnGameEnd (then the victory sound plays)
        EXPECT_TRUE(game.Find("Canvas/End Screen")->activeSelf());
        // The timeline stops before OnGameEnd, with the income; the results page opens after it.
        EXPECT_FALSE(wavesRunningAtGameEnd);
        EXPECT_TRUE(partsAtGameEnd.empty());
        EXPECT_FALSE(game::Player::Instance->canRegenEssence);
        EXPECT_TRUE(parts.Take().empty());
        EXPECT_FALSE(game.Find("Canvas/Wave HUD")->activeSelf());
        game.Run(1.2);
        EXPECT_EQ(music->clip, testsupport::ShippedContent().Get<engine::AudioClip>("music/victory"));
        game.Run(2.0);
        EXPECT_FLOAT_EQ(game::GameStats::Instance->BattleDuration, 3.0f);  // the timer stopped

        // Back to the title page; the player mutes the music, which saves at once.
        game.LeaveResults();
        EXPECT_EQ(game.gm->GetGameState(), GameState::TitleScreen);
        EXPECT_TRUE(game.Find("Canvas/Title Page")->activeSelf());
        EXPECT_FALSE(game.Find("Canvas/End Screen")->activeSelf());
        game::Player::Instance->WantedLevel = 1;  // as the results page will after a win
        game::Player::Instance->Skulls = 250;
        game.Find("Canvas/Title Page/Music Toggle")->GetComponent<engine::ui::Toggle>()->SetIsOn(false);
        EXPECT_TRUE(engine::io::FileExists(dir + "/WightmoorSave"));

        // A second battle, surrendered from the help page.
        game.Click("Canvas/Title Page/Start");
        EXPECT_TRUE(game.Find("Canvas/Speedy Ghost")->activeSelf());
        game.Click("Canvas/Speedy Ghost");
        EXPECT_EQ(game.gm->gameSpeed(), 1.5f);
        game.Click("Canvas/Player HUD/Help");
        game.Click("Canvas/Help Page/Buttons/Surrender");
        EXPECT_EQ(game.gm->GetGameState(), GameState::GameEndLose);
        EXPECT_EQ(game.gm->gameSpeed(), 1.0f);
    }
    {
        // The next launch: a returning player, music muted, no intro.
        Launch game(dir);
        game.Run(0.1);
        EXPECT_EQ(game.gm->GetGameState(), GameState::TitleScreen);
        EXPECT_EQ(game::Player::Instance->Skulls, 250);
        EXPECT_TRUE(game.gm->isMusicMuted());
        EXPECT_FALSE(game.Find("Canvas/Title Page/Music Toggle")->GetComponent<engine::ui::Toggle>()->isOn);
        float db = 0;
        game.world.GetSystem<engine::AudioMixer>().GetFloat("MusicVolume", db);
        EXPECT_EQ(db, -80.0f);
        EXPECT_EQ(game.Find("Canvas/Intro"), nullptr);
    }
    {
        // A damaged save: set aside, the previous save restored, and the player told once.
        engine::io::WriteFileAtomic(dir + "/WightmoorSave", "{\"Skulls\": ", nullptr, true);
        Launch game(dir);
        game.Run(0.1);
        EXPECT_TRUE(engine::io::FileExists(dir + "/WightmoorSave.corrupt"));
        engine::GameObject* notice = game.Find("Canvas/Title Page/Save Notice");
        EXPECT_TRUE(notice->activeSelf());
        EXPECT_EQ(game::Player::Instance->Skulls, 250);
        game.Click("Canvas/Title Page/Save Notice");
        EXPECT_FALSE(notice->activeSelf());
        game.Click("Canvas/Title Page/Start");
        game.gm->SetGameState(GameState::GameEndLose);
        game.LeaveResults();
        EXPECT_FALSE(notice->activeSelf());  // once only

        // A save that fails while the title page is open is told there at once.
        std::filesystem::remove(dir + "/WightmoorSave");              // the results page saved it
        std::filesystem::create_directories(dir + "/WightmoorSave");  // in the save's way
        game.Find("Canvas/Title Page/Sound Toggle")->GetComponent<engine::ui::Toggle>()->SetIsOn(false);
        EXPECT_TRUE(notice->activeSelf());
        const std::string& told =
            game.Find("Canvas/Title Page/Save Notice/Message")->GetComponent<engine::ui::Text>()->text;
        EXPECT_TRUE(told.starts_with("Progress could not be saved: ")) << told;
    }
    std::filesystem::remove_all(dir);
}
