#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/AtomicFile.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "game/persistence/SaveLoadSystem.h"
#include "tests/game/GameTestWorld.h"

using game::SaveData;
using game::SaveLoadSystem;
using gametest::GameTestWorld;

namespace {

const char* const kMemberOrder[] = {"FameLevel",    "FameCurrXP",          "WantedLevel",
                                    "CrisisLevel",  "CrisisLevelDefeated", "EndgameUnlockPanelShown",
                                    "IsMusicMuted", "IsSoundMuted",        "Skulls",
                                    "MinionUpgradeKeys", "MinionUpgradeValues"};

const char* const kGoodSave = R"({
    "FameLevel": 3,
    "FameCurrXP": 120,
    "WantedLevel": 5,
    "CrisisLevel": 1,
    "CrisisLevelDefeated": 2,
    "EndgameUnlockPanelShown": true,
    "IsMusicMuted": true,
    "IsSoundMuted": false,
    "Skulls": 4500,
    "MinionUpgradeKeys": ["zombie", "skeleton"],
    "MinionUpgradeValues": [2, 1]
}
)";

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
std::string Read(const std::string& path) { return engine::io::ReadTextFile(path).value_or("<missing>"); }

// A world whose first frame has not run: the test lays out the data folder first.
struct SaveFixture : ::testing::Test {
    std::string dir = gametest::MakeTempDir("persist");
    std::string save = dir + "/WightmoorSave";
    std::unique_ptr<GameTestWorld> g;

    void Start() {
        GameTestWorld::Setup setup;
        setup.dataDir = dir;
        g = std::make_unique<GameTestWorld>(setup);  // start-up loads the save
    }
    void TearDown() override {
        g.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace

TEST_F(SaveFixture, RoundTripKeepsEveryMemberInOrder) {
    Start();
    game::Player& p = *g->player;
    p.FameLevel = 4;
    p.FameCurrXP = 33;
    p.WantedLevel = 9;
    p.Skulls = 123456;
    p.CrisisLevel = 2;
    p.CrisisLevelDefeated = 3;
    p.EndgameUnlockPanelShown = true;
    p.SetMinionUpgradeLevel("skeleton", 1);
    p.SetMinionUpgradeLevel("zombie", 3);
    g->soundToggle->SetIsOn(false);  // writes the save
    const std::string text = Read(save);

    // Pretty-printed, one member per line, in the file's order.
    size_t last = 0;
    for (const char* member : kMemberOrder) {
        size_t at = text.find(std::string("\"") + member + "\"");
        ASSERT_NE(at, std::string::npos) << member;
        EXPECT_GT(at, last) << member;
        last = at;
    }
    EXPECT_NE(text.find("\n    \"Skulls\": 123456,\n"), std::string::npos);
    auto parsed = engine::json::Parse(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->asObject().size(), 11u);
    EXPECT_EQ(*parsed->Find("MinionUpgradeKeys"), engine::json::Parse(R"(["skeleton", "zombie"])").value());
    EXPECT_EQ(*parsed->Find("IsSoundMuted"), engine::json::Value(true));

    g.reset();
    Start();
    EXPECT_EQ(g->player->FameLevel, 4);
    EXPECT_EQ(g->player->FameCurrXP, 33);
    EXPECT_EQ(g->player->WantedLevel, 9);
    EXPECT_EQ(g->player->Skulls, 123456);
    EXPECT_EQ(g->player->CrisisLevel, 2);
    EXPECT_EQ(g->player->CrisisLevelDefeated, 3);
    EXPECT_TRUE(g->player->EndgameUnlockPanelShown);
    EXPECT_EQ(g->player->MinionUpgrades, (std::vector<std::pair<std::string, int>>{{"skeleton", 1}, {"zombie", 3}}));
    EXPECT_TRUE(g->gm->isSoundMuted());
    EXPECT_FALSE(g->soundToggle->isOn);
    EXPECT_FALSE(g->gm->saveUnreadableNotice());
    EXPECT_EQ(g->saves->lastLoadResult(), SaveLoadSystem::LoadResult::Loaded);
}

TEST_F(SaveFixture, SavingKeepsThePreviousFileAsBackup) {
    Write(save, kGoodSave);
    Start();
    g->player->Skulls = 1;
    g->saves->SaveGame();
    EXPECT_EQ(Read(save + ".bak"), kGoodSave);
    EXPECT_NE(Read(save).find("\"Skulls\": 1,"), std::string::npos);
    EXPECT_FALSE(engine::io::FileExists(save + ".tmp"));
}

TEST_F(SaveFixture, UpgradeArrays) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::pair<std::string, int>> upgrades;
        bool mismatchMessage;
    };
    const Case cases[] = {
        {"no arrays", R"({"Skulls": 5})", {}, false},
        {"a repeated key ends with its last value", R"({"MinionUpgradeKeys": ["a", "a"], "MinionUpgradeValues": [1, 2]})",
         {{"a", 2}}, false},
        {"arrays of different lengths", R"({"Skulls": 5, "MinionUpgradeKeys": ["a", "b"], "MinionUpgradeValues": [1]})",
         {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.reset();
        Write(save, c.text);
        Start();
        EXPECT_EQ(g->player->MinionUpgrades, c.upgrades);
        EXPECT_EQ(g->LogHas("Unable to parse loaded data to dictionary due to key and value count mismatch!"),
                  c.mismatchMessage);
        if (std::string(c.text).find("Skulls") != std::string::npos) {
            EXPECT_EQ(g->player->Skulls, 5);  // the other members load all the same
        }
        EXPECT_FALSE(g->gm->saveUnreadableNotice());
    }
}

TEST_F(SaveFixture, MissingMembersKeepTheirDefaultsSilently) {
    Write(save, R"({"WantedLevel": 2, "Unknown": [1, 2, 3]})");
    Start();
    EXPECT_EQ(g->player->WantedLevel, 2);
    EXPECT_EQ(g->player->Skulls, 0);
    EXPECT_FALSE(g->gm->isMusicMuted());
    EXPECT_EQ(g->saves->lastLoadResult(), SaveLoadSystem::LoadResult::Loaded);
    EXPECT_TRUE(engine::io::FileExists(save));
    EXPECT_FALSE(engine::io::FileExists(save + ".corrupt"));
}

TEST_F(SaveFixture, DamagedSavesAreSetAsideAndNeverOverwritten) {
    struct Case {
        const char* name;
        std::string text;
        bool withBackup;
        SaveLoadSystem::LoadResult result;
        int wanted;  // what the player starts with
        int skulls;
    };
    const std::string good = kGoodSave;
    const Case cases[] = {
        {"truncated, no backup", good.substr(0, good.size() / 2), false, SaveLoadSystem::LoadResult::Unreadable, 0, 0},
        {"truncated, backup", good.substr(0, good.size() / 2), true, SaveLoadSystem::LoadResult::LoadedBackup, 5, 4500},
        {"not JSON", "WightmoorSave v1\nskulls=10\n", false, SaveLoadSystem::LoadResult::Unreadable, 0, 0},
        {"empty file", "", true, SaveLoadSystem::LoadResult::LoadedBackup, 5, 4500},
        {"not an object", "[1, 2, 3]", false, SaveLoadSystem::LoadResult::Unreadable, 0, 0},
        {"wrong types, backup", R"({"WantedLevel": "7", "Skulls": 90})", true,
         SaveLoadSystem::LoadResult::LoadedBackup, 5, 4500},
        {"wrong types, no backup: the readable members stay", R"({"WantedLevel": 7, "Skulls": 1.5, "IsMusicMuted": 1})",
         false, SaveLoadSystem::LoadResult::Partial, 7, 0},
        {"an array of the wrong kind", R"({"Skulls": 9, "MinionUpgradeKeys": [1], "MinionUpgradeValues": [1]})", false,
         SaveLoadSystem::LoadResult::Partial, 0, 9},
        {"a number beyond 32 bits", R"({"Skulls": 99999999999})", false, SaveLoadSystem::LoadResult::Partial, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Write(save, c.text);
        if (c.withBackup) Write(save + ".bak", kGoodSave);
        Start();
        EXPECT_EQ(g->saves->lastLoadResult(), c.result);
        EXPECT_EQ(g->player->WantedLevel, c.wanted);
        EXPECT_EQ(g->player->Skulls, c.skulls);
        EXPECT_EQ(g->gm->GetGameState(), game::GameState::TitleScreen);
        EXPECT_TRUE(g->gm->saveUnreadableNotice());
        EXPECT_TRUE(g->world.log().Contains(engine::LogLevel::Error, "is damaged"));
        // The damaged file is kept as it was, beside the save.
        EXPECT_EQ(Read(save + ".corrupt"), c.text);
        EXPECT_FALSE(engine::io::FileExists(save));
        // The next save writes a fresh file and leaves the damaged one alone.
        g->saves->SaveGame();
        EXPECT_EQ(Read(save + ".corrupt"), c.text);
        SaveData reread;
        EXPECT_EQ(SaveLoadSystem::Deserialise(Read(save), reread, nullptr), SaveLoadSystem::ReadStatus::Ok);
        EXPECT_EQ(reread.WantedLevel, c.wanted);
    }
}

TEST_F(SaveFixture, ASecondDamagedSaveDoesNotReplaceTheFirst) {
    Write(save + ".corrupt", "first");
    Write(save, "second {");
    Start();
    EXPECT_EQ(Read(save + ".corrupt"), "first");
    EXPECT_EQ(Read(save + ".corrupt.1"), "second {");
}

TEST_F(SaveFixture, AnInterruptedWriteLeavesTheSaveReadable) {
    // A crash while writing leaves the temporary file; the save itself is whole.
    Write(save, kGoodSave);
    Write(save + ".tmp", "{\"FameLevel\": 9, \"Wan");
    Start();
    EXPECT_EQ(g->saves->lastLoadResult(), SaveLoadSystem::LoadResult::Loaded);
    EXPECT_EQ(g->player->WantedLevel, 5);
    EXPECT_FALSE(g->gm->saveUnreadableNotice());
    g->saves->SaveGame();
    EXPECT_FALSE(engine::io::FileExists(save + ".tmp"));
    EXPECT_EQ(Read(save + ".bak"), kGoodSave);
}

TEST_F(SaveFixture, OnlyABackupLeftIsLoaded) {
    Write(save + ".bak", kGoodSave);
    Start();
    EXPECT_EQ(g->player->WantedLevel, 5);
    EXPECT_FALSE(g->gm->IntroScene);  // a returning player: the intro is gone
}

TEST_F(SaveFixture, FailureToWriteIsReportedAndChangesNothing) {
    Write(save, kGoodSave);
    Start();
    std::filesystem::remove(save);
    std::filesystem::create_directories(save);  // a folder where the file should be
    g->player->Skulls = 3;
    g->saves->SaveGame();
    EXPECT_TRUE(g->world.log().Contains(engine::LogLevel::Error, "could not write the save file"));
    EXPECT_TRUE(std::filesystem::is_directory(save));
}

TEST_F(SaveFixture, NoPlayerNoSave) {
    Write(save, kGoodSave);
    GameTestWorld::Setup setup;
    setup.dataDir = dir;
    setup.withPlayer = false;
    g = std::make_unique<GameTestWorld>(setup);
    g->saves->SaveGame();
    EXPECT_EQ(Read(save), kGoodSave);
    EXPECT_TRUE(g->LogHas("no Player in the scene; the save file was not written"));
}

TEST(SaveText, SerialiseReadsBack) {
    SaveData d;
    d.FameLevel = 1;
    d.IsMusicMuted = true;
    d.Skulls = 999'999'999;
    d.MinionUpgradeKeys = {"a"};
    d.MinionUpgradeValues = {3};
    SaveData back;
    std::string problem;
    ASSERT_EQ(SaveLoadSystem::Deserialise(SaveLoadSystem::Serialise(d), back, &problem),
              SaveLoadSystem::ReadStatus::Ok)
        << problem;
    EXPECT_EQ(back.FameLevel, 1);
    EXPECT_TRUE(back.IsMusicMuted);
    EXPECT_EQ(back.Skulls, 999'999'999);
    EXPECT_EQ(back.MinionUpgradeKeys, d.MinionUpgradeKeys);
    EXPECT_EQ(back.MinionUpgradeValues, d.MinionUpgradeValues);
    EXPECT_EQ(SaveLoadSystem::Serialise(SaveData{}),
              "{\n    \"FameLevel\": 0,\n    \"FameCurrXP\": 0,\n    \"WantedLevel\": 0,\n    \"CrisisLevel\": 0,\n"
              "    \"CrisisLevelDefeated\": 0,\n    \"EndgameUnlockPanelShown\": false,\n    \"IsMusicMuted\": false,\n"
              "    \"IsSoundMuted\": false,\n    \"Skulls\": 0,\n    \"MinionUpgradeKeys\": [],\n"
              "    \"MinionUpgradeValues\": []\n}\n");
}
