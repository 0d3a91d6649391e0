// The unlock manager: free overlords, conditions and their progress, buying an overlord, the
// fame levels' rewards, equipped artifacts, and the unlocks file across launches, damaged too.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/AtomicFile.h"
#include "game/artifacts/Artifact_Instant.h"
#include "game/overlord/SO_Overlord.h"
#include "game/progression/SO_Item.h"
#include "game/progression/SO_UnlockableContent.h"
#include "game/progression/UnlockCondition_GameCount.h"
#include "game/progression/UnlockManager.h"
#include "tests/game/GameTestWorld.h"

using game::GameState;
using game::UnlockManager;

namespace {

// Reads in binary mode, so the text comes back byte for byte and can be compared with what was
// written. A file that cannot be opened gives an empty string and no error.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces whatever the file held. The stream closes when the function returns, so the text is in
// the file before the next launch reads it.
void WriteAll(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The content the launches share: four overlords (free, free after three battles, bought with
// skulls, coming soon), four artifacts and the fame levels' rewards.
struct Content {
    // Holds the condition and artifact components outside any launch's world, so they outlive the
    // launches that point to them.
    engine::Scene library{nullptr, "unlock content"};
    game::SO_Item skull, slot;
    game::SO_Overlord free, afterThree, bought, soon;
    // Owns the artifacts' items; each artifact keeps only a bare pointer to its own.
    std::vector<std::unique_ptr<game::SO_Item>> items;
    std::vector<game::Artifact_Instant*> artifacts;
    game::SO_UnlockableContent unlockable;
    game::SO_LevelUnlock level0, level2;

    Content() {
        // Needed here because components are added to the library below, before the first launch
        // has built a `GameTestWorld`.
        gametest::RegisterTypesOnce();
        skull.Key = "skull";
        skull.Name = "Skulls";
        slot.Key = "artifact_slot";
        // The name is the same as the id, which is why a reward named after its overlord is later
        // expected to read "reaper".
        auto overlord = [](game::SO_Overlord& o, const char* uid, int cost) {
            o.UID = uid;
            o.Name = uid;
            o.UnlockCost = cost;
        };
        overlord(free, "warden", 0);
        overlord(afterThree, "reaper", 0);
        overlord(bought, "lich_king", 500);
        bought.TransactionType = &skull;
        // A negative cost marks an overlord that cannot be bought yet; `CanBuy` answers "Coming
        // soon." for it.
        overlord(soon, "hollow", -1);
        auto* count = library.CreateGameObject("Three Battles")->AddComponent<game::UnlockCondition_GameCount>();
        count->GameCount = 3;
        afterThree.UnlockConditions.push_back(count);
        unlockable.Overlords = {&free, &afterThree, &bought, &soon};
        // Indices follow this order: 0 lantern, 1 hourglass, 2 flask, 3 bell. The bell is in no
        // fame level's rewards, so it shows that nothing extra is unlocked.
        for (const char* key : {"lantern", "hourglass", "flask", "bell"}) {
            auto item = std::make_unique<game::SO_Item>();
            item->Key = key;
            item->Name = key;
            auto* a = library.CreateGameObject(key)->AddComponent<game::Artifact_Instant>();
            a->ItemData = item.get();
            artifacts.push_back(a);
            unlockable.Artifacts.push_back(a);
            items.push_back(std::move(item));
        }
        level0.ArtifactsToUnlock = {artifacts[0]};
        level2.ArtifactsToUnlock = {artifacts[1], artifacts[2]};
        level2.SkullTokens = 300;
    }
};

// One launch of the game: the singletons with an unlock manager on the shared content.
struct Launch {
    gametest::GameTestWorld g;
    UnlockManager* unlocks = nullptr;

    // The world is built without its first frame, which leaves time to add the manager and hand it
    // its content before start-up reads the unlocks. Only pointers into the content are kept, so
    // it must outlive the launch.
    Launch(Content& c, const std::string& dir) : g(Setup(dir)) {
        unlocks = g.gm->gameObject()->AddComponent<UnlockManager>();
        unlocks->Item_SkullToken = &c.skull;
        unlocks->Item_ArtifactSlot = &c.slot;
        unlocks->UnlockableContent = &c.unlockable;
        // The index is the fame level. Level 1 has no entry, so the manager also has to cope with
        // a null in the middle of the list.
        unlocks->LevelUnlocks = {&c.level0, nullptr, &c.level2};
        g.player->SetMaxFameLevel(7);
        g.Frame();  // start-up: the save, the title screen, the unlocks
        g.Frame();  // the conditions' first frame
    }
    // Static because it is called while `g` is still being constructed. Launches given the same
    // directory share their files, and this is how a restart is played out.
    static gametest::GameTestWorld::Setup Setup(const std::string& dir) {
        gametest::GameTestWorld::Setup s;
        s.dataDir = dir;
        s.runFirstFrame = false;
        return s;
    }
    // Plays one battle from start to title screen, with a frame after each end so that the manager
    // can see the change. Wins and losses take the same path apart from the final state.
    void Battle(bool win) {
        // Raises the wanted level to at least 1 and leaves a higher one alone.
        g.player->WantedLevel = std::max(g.player->WantedLevel, 1);
        g.gm->ToBattle();
        g.Frame();
        g.gm->SetGameState(win ? GameState::GameEndWin : GameState::GameEndLose);
        g.gm->SetGameState(GameState::TitleScreen);
        g.Frame();
    }
    std::string UnlocksPath() const { return unlocks->UnlocksFilePath(); }
};

// The content stays in memory between launches, while what the player has achieved has to come
// back from the files in `dir`. Tests keep each launch in a local variable, so it is gone before
// the directory is removed.
struct UnlockFixture : ::testing::Test {
    Content content;
    std::string dir = gametest::MakeTempDir("unlocks");
    ~UnlockFixture() override {
        std::error_code ec;
        // The form with an error code does not throw, which matters inside a destructor. A
        // directory that cannot be removed does not fail the test.
        std::filesystem::remove_all(dir, ec);
    }
    // Let the previous launch end first, by closing its scope or setting it to null, or two games
    // will be using the same files.
    std::unique_ptr<Launch> Start() { return std::make_unique<Launch>(content, dir); }
};

}  // namespace

TEST_F(UnlockFixture, ANewGameUnlocksOnlyTheFreeOverlords) {
    auto game = Start();
    EXPECT_TRUE(game->unlocks->IsUnlock("warden"));      // cost 0, no conditions
    EXPECT_FALSE(game->unlocks->IsUnlock("reaper"));     // cost 0 with a condition
    EXPECT_FALSE(game->unlocks->IsUnlock("lich_king"));  // has a price
    EXPECT_FALSE(game->unlocks->IsUnlock("hollow"));     // coming soon
    std::string why;
    EXPECT_FALSE(game->unlocks->CanBuy(content.soon, &why));
    EXPECT_EQ(why, "Coming soon.");
    // Overlords that are free from the start are unlocked quietly and do not wait to be collected.
    EXPECT_FALSE(game->unlocks->HasRewardToCollect());
}

TEST_F(UnlockFixture, ThreeBattlesWonOrLostMeetTheConditionAndUnlockTheFreeOverlord) {
    {
        // The inner scope ends the first launch before the second one starts.
        auto game = Start();
        EXPECT_EQ(game->unlocks->ConditionText(content.afterThree), "Play a Game!\n0/3");
        game->Battle(true);
        game->Battle(false);
        // One battle won and one lost count the same, giving two of the three needed.
        EXPECT_EQ(game->unlocks->ConditionText(content.afterThree), "Play a Game!\n2/3");
        EXPECT_FALSE(game->unlocks->IsUnlock("reaper"));
    }
    // The count is kept across a restart.
    auto game = Start();
    EXPECT_EQ(game->unlocks->ConditionText(content.afterThree), "Play a Game!\n2/3");
    game->Battle(false);
    EXPECT_TRUE(game->unlocks->IsUnlock("reaper"));
    EXPECT_EQ(game->unlocks->ConditionText(content.afterThree), "Play a Game!\n3/3 (done)");
    // It waits to be collected, named after the overlord.
    ASSERT_TRUE(game->unlocks->HasRewardToCollect());
    EXPECT_EQ(game->unlocks->GetLastUnlockList().front()->Name, "reaper");
    game->Battle(true);  // met: it counts no further
    EXPECT_EQ(game->unlocks->ConditionText(content.afterThree), "Play a Game!\n3/3 (done)");
}

TEST_F(UnlockFixture, BuyingChargesSkullsOrSaysWhyNot) {
    {
        auto game = Start();
        // 180 short of the price of 500, the figure the refusal has to name.
        game->g.player->Skulls = 320;
        game->g.saves->SaveGame();  // a save from before the purchase, with more skulls
        std::string why;
        EXPECT_FALSE(game->unlocks->Buy(content.bought, &why));
        EXPECT_EQ(why, "Not enough skulls: 180 more needed.");
        EXPECT_EQ(game->g.player->Skulls, 320);
        EXPECT_FALSE(game->unlocks->IsUnlock("lich_king"));
        game->g.player->Skulls = 520;
        // Pays 500 of the 520. No save is asked for after this, so the 20 skulls found by the next
        // launch show that buying writes the save itself.
        EXPECT_TRUE(game->unlocks->Buy(content.bought, &why));
        EXPECT_EQ(game->g.player->Skulls, 20);
        EXPECT_TRUE(game->unlocks->IsUnlock("lich_king"));
        EXPECT_FALSE(game->unlocks->Buy(content.bought, &why));  // once only
        EXPECT_EQ(game->g.player->Skulls, 20);
    }
    // Both files hold it: the overlord and the skulls it cost (the save with fewer skulls and no
    // offering to show for them is not mistaken for a damaged one behind its backup).
    auto game = Start();
    EXPECT_TRUE(game->unlocks->IsUnlock("lich_king"));
    EXPECT_EQ(game->g.player->Skulls, 20);
}

TEST_F(UnlockFixture, FameLevelsGiveTheirRewardsOnce) {
    {
        auto game = Start();
        game->unlocks->CheckLevelUnlocks(0);
        EXPECT_TRUE(game->unlocks->IsUnlock("lantern"));
        EXPECT_FALSE(game->unlocks->IsUnlock("hourglass"));
        game->g.player->Skulls = 10;
        // Level 4 lies past the end of the reward list, whose last entry is level 2. The levels
        // not yet given are worked through up to there, the empty level 1 is skipped, and 10 + 300
        // makes 310 skulls.
        game->unlocks->CheckLevelUnlocks(4);  // levels 1 to 2: level 2's two artifacts and 300 skulls
        EXPECT_TRUE(game->unlocks->IsUnlock("hourglass"));
        EXPECT_TRUE(game->unlocks->IsUnlock("flask"));
        EXPECT_FALSE(game->unlocks->IsUnlock("bell"));
        EXPECT_EQ(game->g.player->Skulls, 310);
        game->unlocks->CheckLevelUnlocks(4);
        EXPECT_EQ(game->g.player->Skulls, 310);
        std::vector<std::string> names;
        for (const game::SO_Item* item : game->unlocks->GetLastUnlockList()) names.push_back(item->Key);
        // Rewards wait in the order they were given, a level's artifacts before its skulls. The
        // skulls appear as one entry under the skull item's key, whatever the amount.
        EXPECT_EQ(names, (std::vector<std::string>{"lantern", "hourglass", "flask", "skull"}));
    }
    // What waits to be collected waits across a restart, and each goes once collected.
    auto game = Start();
    ASSERT_EQ(game->unlocks->GetLastUnlockList().size(), 4u);
    EXPECT_EQ(game->g.player->Skulls, 310);
    game->unlocks->CollectReward(game->unlocks->GetLastUnlockList().front());
    // Ends the running launch first. In `game = Start()` the new launch is built before the old
    // one is destroyed, so without this line both would be open on the same directory.
    game = nullptr;
    game = Start();
    ASSERT_EQ(game->unlocks->GetLastUnlockList().size(), 3u);
    EXPECT_EQ(game->unlocks->GetLastUnlockList().front()->Key, "hourglass");
    game->unlocks->ClearLastUnlockList();
    EXPECT_FALSE(game->unlocks->HasRewardToCollect());
    game = nullptr;
    game = Start();
    EXPECT_FALSE(game->unlocks->HasRewardToCollect());
    game->unlocks->CheckLevelUnlocks(6);
    EXPECT_EQ(game->g.player->Skulls, 310);  // nothing given twice
}

TEST_F(UnlockFixture, ThreeSlotsForUnlockedArtifactsKeptAcrossARestart) {
    {
        auto game = Start();
        using R = UnlockManager::EquipResult;
        // The lantern exists but is not unlocked yet, while the next key belongs to no artifact;
        // the two refusals are told apart.
        EXPECT_EQ(game->unlocks->EquipArtifact("lantern"), R::Locked);
        EXPECT_EQ(game->unlocks->EquipArtifact("nothing"), R::Unknown);
        // Four artifacts for three slots, so that one has to be turned away.
        for (const char* key : {"lantern", "hourglass", "flask", "bell"}) game->unlocks->Unlock(key);
        EXPECT_EQ(game->unlocks->EquipArtifact("lantern"), R::Equipped);
        EXPECT_EQ(game->unlocks->EquipArtifact("lantern"), R::AlreadyEquipped);
        EXPECT_EQ(game->unlocks->EquipArtifact("hourglass"), R::Equipped);
        EXPECT_EQ(game->unlocks->EquipArtifact("flask"), R::Equipped);
        EXPECT_EQ(game->unlocks->EquipArtifact("bell"), R::NoFreeSlot);
        EXPECT_TRUE(game->unlocks->UnequipArtifact("hourglass"));
        EXPECT_FALSE(game->unlocks->UnequipArtifact("hourglass"));
        EXPECT_EQ(game->unlocks->EquipArtifact("bell"), R::Equipped);  // into the freed slot
        // Slots keep their positions: the bell takes the middle place the hourglass left and is
        // not added after the flask.
        EXPECT_EQ(game->unlocks->equippedArtifacts(), (std::vector<std::string>{"lantern", "bell", "flask"}));
    }
    auto game = Start();
    EXPECT_EQ(game->unlocks->equippedArtifacts(), (std::vector<std::string>{"lantern", "bell", "flask"}));
    EXPECT_TRUE(game->unlocks->IsUnlock("hourglass"));
}

TEST_F(UnlockFixture, ADamagedUnlocksFileIsKeptAsideTheDefaultsComeBackAndTheSaveIsUntouched) {
    {
        auto game = Start();
        // 900 - 500 for the overlord + 300 for fame level 2 leaves the 700 skulls expected after
        // the restart. The reason argument of `Buy` may be null.
        game->g.player->Skulls = 900;
        game->unlocks->Buy(content.bought, nullptr);
        game->unlocks->CheckLevelUnlocks(2);
        game->g.saves->SaveGame();
    }
    const std::string unlocks = dir + "/WightmoorUnlocks";
    const std::string save = dir + "/WightmoorSave";
    // With the backup gone there is nothing to fall back on, which forces the defaults.
    std::filesystem::remove(unlocks + ".bak");
    // Valid JSON, but 7 is not a string. One wrong entry rejects the whole file, so the
    // "lich_king" beside it is not picked out.
    WriteAll(unlocks, "{\"Unlocks\": [\"lich_king\", 7]}");
    // Read after the first launch has ended and before the next begins, so any write to the save
    // during the recovery would show up as a difference.
    const std::string saveBefore = ReadAll(save);

    auto game = Start();
    EXPECT_TRUE(game->unlocks->damagedFileKeptAside());
    EXPECT_EQ(ReadAll(unlocks + ".corrupt"), "{\"Unlocks\": [\"lich_king\", 7]}");
    EXPECT_TRUE(game->unlocks->IsUnlock("warden"));
    EXPECT_FALSE(game->unlocks->IsUnlock("lich_king"));  // what was bought is lost with the file
    EXPECT_EQ(ReadAll(save), saveBefore);
    EXPECT_EQ(game->g.player->Skulls, 700);
    // What the fame level earned comes back, without being shown or paid again.
    game->unlocks->CheckLevelUnlocks(2);
    EXPECT_TRUE(game->unlocks->IsUnlock("lantern"));
    EXPECT_TRUE(game->unlocks->IsUnlock("flask"));
    EXPECT_FALSE(game->unlocks->HasRewardToCollect());
    // The 300 skulls of level 2 are already part of the saved 700; a second payment would make it
    // 1000.
    EXPECT_EQ(game->g.player->Skulls, 700);
    EXPECT_NE(game->g.saves->notice().find("Your unlocks could not be read"), std::string::npos);
    // And the file is sound again.
    std::string problem;
    UnlockManager::UnlocksData data;
    EXPECT_TRUE(UnlockManager::Deserialise(ReadAll(unlocks), data, &problem)) << problem;
}

TEST_F(UnlockFixture, ADamagedFileWithASoundBackupLoadsTheBackup) {
    {
        auto game = Start();
        game->unlocks->Unlock("bell");
        game->unlocks->Unlock("flask");  // the second write keeps the first as the backup
    }
    // Only the main file is damaged. The backup dates from before the flask was unlocked, so the
    // bell is the one to look for.
    WriteAll(dir + "/WightmoorUnlocks", "not json");
    auto game = Start();
    EXPECT_TRUE(game->unlocks->IsUnlock("bell"));
    EXPECT_NE(game->g.saves->notice().find("the previous ones were restored"), std::string::npos);
}

TEST(UnlocksText, ReadsBackAndRefusesWhatIsNotAnUnlocksFile) {
    UnlockManager::UnlocksData data;
    data.Unlocks = {"warden", "lantern"};
    data.EquippedArtifacts = {"lantern", "", ""};
    // Progress is kept under the overlord's id as a list of counts, one for each of its
    // conditions.
    data.ConditionProgress = {{"reaper", {2}}};
    data.LevelRewardsGiven = 3;
    data.PendingRewards = {"lantern"};
    UnlockManager::UnlocksData back;
    std::string problem;
    ASSERT_TRUE(UnlockManager::Deserialise(UnlockManager::Serialise(data), back, &problem)) << problem;
    EXPECT_EQ(back.Unlocks, data.Unlocks);
    EXPECT_EQ(back.EquippedArtifacts, data.EquippedArtifacts);
    EXPECT_EQ(back.ConditionProgress, data.ConditionProgress);
    EXPECT_EQ(back.LevelRewardsGiven, 3);
    EXPECT_EQ(back.PendingRewards, data.PendingRewards);
    // Each is refused for its shape or its values: a root that is not an object, an object with
    // none of the expected fields, a string where a list belongs, a fractional level, a negative
    // count.
    for (const char* bad : {"", "[]", "{}", "{\"Unlocks\": \"warden\"}", "{\"LevelRewardsGiven\": 1.5}",
                            "{\"ConditionProgress\": [{\"Overlord\": \"x\", \"Counts\": [-3]}]}"}) {
        // `back` still holds the good data read above, so only the return value says that the text
        // was refused.
        EXPECT_FALSE(UnlockManager::Deserialise(bad, back, &problem)) << bad;
    }
}
