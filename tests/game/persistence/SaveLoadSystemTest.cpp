/*
 * Checks saving and loading of progress through whole game worlds and real files in a temporary
 * folder. A typical test writes the save or its .bak by hand, calls Start() so that start-up loads
 * them, then compares the player, the load result, the notice and the files left behind. Since g
 * owns the world, a restart is g.reset() followed by Start() on the same folder. Two file layers
 * wrap the real one, to make chosen renames fail or to stop a save part-way and lose unflushed
 * data. The SaveProgress and SaveText tests need no world and call the static functions directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/core/Random.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/File.h"
#include "engine/io/FileLayer.h"
#include "engine/io/Json.h"
#include "game/persistence/SaveLoadSystem.h"
#include "tests/game/GameTestWorld.h"

using game::SaveData;
using game::SaveLoadSystem;
using gametest::GameTestWorld;

namespace {

// The round-trip test looks these names up in turn and wants each one further into the text than
// the last, so the order here is part of the check.
const char* const kMemberOrder[] = {"FameLevel",    "FameCurrXP",          "WantedLevel",
                                    "CrisisLevel",  "CrisisLevelDefeated", "EndgameUnlockPanelShown",
                                    "IsMusicMuted", "IsSoundMuted",        "Skulls",
                                    "MinionUpgradeKeys", "MinionUpgradeValues"};

// Many tests below rely on WantedLevel 5 and Skulls 4500 to recognise this save once loaded;
// change them together.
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

// The save before kGoodSave: less of everything.
const char* const kOlderSave = R"({
    "FameLevel": 3,
    "FameCurrXP": 20,
    "WantedLevel": 4,
    "CrisisLevel": 1,
    "CrisisLevelDefeated": 2,
    "EndgameUnlockPanelShown": true,
    "IsMusicMuted": false,
    "IsSoundMuted": false,
    "Skulls": 3000,
    "MinionUpgradeKeys": ["zombie"],
    "MinionUpgradeValues": [1]
}
)";

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
std::string Read(const std::string& path) { return engine::io::ReadTextFile(path).value_or("<missing>"); }

// Replaces the first match only. A text without `from` fails the test, since the case built from
// it would otherwise run on undamaged data.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The real file steps, with a rename that fails when the new name contains `failRenameTo`.
class FailingRenames final : public engine::io::FileLayer {
public:
    explicit FailingRenames(std::string failRenameTo) : fail_(std::move(failRenameTo)) {}
    bool WriteFile(const std::string& p, std::string_view t, std::string* e) override { return real().WriteFile(p, t, e); }
    bool FlushFile(const std::string& p, std::string* e) override { return real().FlushFile(p, e); }
    bool LinkFile(const std::string& f, const std::string& t, std::string* e) override { return real().LinkFile(f, t, e); }
    bool RenameFile(const std::string& from, const std::string& to, std::string* error) override {
        // The match is on any part of the path, so ".corrupt" also blocks ".corrupt.1" and the
        // later names tried after it.
        if (to.find(fail_) == std::string::npos) return real().RenameFile(from, to, error);
        if (error != nullptr) *error = "cannot rename " + from + " to " + to + ": Read-only file system";
        return false;
    }
    void RemoveFile(const std::string& p) override { real().RemoveFile(p); }
    bool FlushFolder(const std::string& f, std::string* e) override { return real().FlushFolder(f, e); }

private:
    static engine::io::FileLayer& real() { return engine::io::FileLayer::Real(); }
    std::string fail_;
};

// Does the real file steps until `stopAfter` of them are done; every later step fails, as if
// the program had stopped there (nothing it would do next, clean-up included, happens).
// PowerCut() then takes back what a power cut could lose: every folder change (a file created,
// renamed, linked or removed) since the folder was last flushed, and the content of files
// written but not flushed.
class StoppingFileLayer final : public engine::io::FileLayer {
public:
    explicit StoppingFileLayer(int stopAfter) : stopAfter_(stopAfter) {}

    bool WriteFile(const std::string& path, std::string_view text, std::string* error) override {
        // The step is counted before any bookkeeping, so a refused step leaves no record that
        // PowerCut() would act on.
        if (!Step(error)) return false;
        // Must come before the real write, because it reads the content that the write is about to
        // replace.
        Remember(path);
        unflushed_.insert(path);
        return real().WriteFile(path, text, error);
    }
    bool FlushFile(const std::string& path, std::string* error) override {
        if (!Step(error)) return false;
        unflushed_.erase(path);
        return real().FlushFile(path, error);
    }
    bool LinkFile(const std::string& from, const std::string& to, std::string* error) override {
        if (!Step(error)) return false;
        // Linking adds a name and leaves the source as it was, so only the new name needs
        // recording.
        Remember(to);
        return real().LinkFile(from, to, error);
    }
    bool RenameFile(const std::string& from, const std::string& to, std::string* error) override {
        if (!Step(error)) return false;
        // A rename changes two names: the old one disappears and the new one may replace a file,
        // so both are recorded.
        Remember(from);
        Remember(to);
        // Flushing belongs to the data and not to the name. An unflushed temporary renamed onto
        // the save makes the save the file whose content a power cut empties.
        if (unflushed_.erase(from) > 0) unflushed_.insert(to);
        return real().RenameFile(from, to, error);
    }
    void RemoveFile(const std::string& path) override {
        // This call has no result to return, so a refused removal is silent and the file simply
        // stays.
        if (!Step(nullptr)) return;
        Remember(path);
        real().RemoveFile(path);
    }
    bool FlushFolder(const std::string& folder, std::string* error) override {
        if (!Step(error)) return false;
        // Forgets all names whichever folder is given, which suits a save whose files lie side by
        // side in one folder.
        before_.clear();
        return real().FlushFolder(folder, error);
    }

    void PowerCut() {
        for (const auto& [path, content] : before_) {
            std::filesystem::remove(path);  // first, so no second name of a linked file is written through
            // No content means the name did not exist at the last flush, so removing it above is
            // the whole of its restoration.
            if (content) Write(path, *content);
        }
        // Runs after the names are put back. The existence check keeps it from creating a file
        // that the rollback has just removed.
        for (const std::string& path : unflushed_) {
            if (engine::io::FileExists(path)) Write(path, "");  // the data never reached the disk
        }
    }
    // A count below the limit means no step was refused, which is how the power-cut test learns
    // that the save ran to its end.
    int stepsDone() const { return done_; }

private:
    static engine::io::FileLayer& real() { return engine::io::FileLayer::Real(); }
    bool Step(std::string* error) {
        // With a limit of 0 even the first step is refused. The count stops at the limit, so every
        // later step is refused as well.
        if (done_ >= stopAfter_) {
            if (error != nullptr) *error = "stopped";
            return false;
        }
        ++done_;
        return true;
    }
    // The path as the folder last held it on the disk (the first time it is touched since).
    void Remember(const std::string& path) {
        // Only the first touch since the folder flush counts; a later one would record a state
        // that the disk never held.
        if (before_.count(path) != 0) return;
        before_[path] = engine::io::FileExists(path) ? engine::io::ReadTextFile(path) : std::nullopt;
    }

    int stopAfter_;
    int done_ = 0;
    // The content of each touched path at the last folder flush; nullopt stands for a file that
    // was not there.
    std::map<std::string, std::optional<std::string>> before_;
    std::set<std::string> unflushed_;
};

// A world whose first frame has not run: the test lays out the data folder first.
struct SaveFixture : ::testing::Test {
    std::string dir = gametest::MakeTempDir("persist");
    std::string save = dir + "/WightmoorSave";
    std::unique_ptr<GameTestWorld> g;

    // Call g.reset() first when a world is already running: the assignment builds the new world
    // before it destroys the old one, and both would be alive over the same folder.
    void Start() {
        GameTestWorld::Setup setup;
        setup.dataDir = dir;
        g = std::make_unique<GameTestWorld>(setup);  // start-up loads the save
    }
    void TearDown() override {
        // The world goes before its folder, so nothing it does while closing can meet missing
        // files. The error code keeps a failed removal from throwing out of the teardown.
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
    // Fixes the layout too: four spaces of indent, one space after the colon and a comma at the
    // line's end.
    EXPECT_NE(text.find("\n    \"Skulls\": 123456,\n"), std::string::npos);
    auto parsed = engine::json::Parse(text);
    ASSERT_TRUE(parsed);
    // Eleven is the length of kMemberOrder; with every name found above, this rules out extra
    // members.
    EXPECT_EQ(parsed->asObject().size(), 11u);
    EXPECT_EQ(*parsed->Find("MinionUpgradeKeys"), engine::json::Parse(R"(["skeleton", "zombie"])").value());
    // The switch was turned off, and the file stores the opposite sense, muted.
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
    EXPECT_EQ(g->saves->notice(), "");
    EXPECT_EQ(g->saves->lastLoadResult(), SaveLoadSystem::LoadResult::Loaded);
}

TEST_F(SaveFixture, SavingKeepsThePreviousFileAsBackup) {
    Write(save, kGoodSave);
    Start();
    g->player->Skulls = 1;
    g->saves->SaveGame();
    // The backup is the former file byte for byte, not the old progress written out anew.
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
    // The last case has two keys and one value. Pairing what fits could give a level to the wrong
    // minion, so no upgrade is loaded, yet the save does not count as damaged.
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
        EXPECT_EQ(g->saves->notice(), "");
    }
}

TEST_F(SaveFixture, MissingMembersKeepTheirDefaultsSilently) {
    // Only known names are present, which is what separates this from a damaged save; an unknown
    // name is treated differently in the next test.
    Write(save, R"({"WantedLevel": 2, "Skulls": 40})");  // as an older save may read
    Start();
    EXPECT_EQ(g->player->WantedLevel, 2);
    EXPECT_EQ(g->player->Skulls, 40);
    EXPECT_EQ(g->player->FameLevel, 0);
    EXPECT_FALSE(g->gm->isMusicMuted());
    EXPECT_EQ(g->saves->lastLoadResult(), SaveLoadSystem::LoadResult::Loaded);
    EXPECT_EQ(g->saves->notice(), "");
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
    // The text is still valid JSON and has the same length. It counts as damaged because one known
    // name is missing while an unknown one stands in the object.
    const std::string renamed = Replace(good, "\"Skulls\"", "\"Skulla\"");  // one damaged byte in a name
    // A usable backup wins over any rescue of members. Without one, the result is Partial if the
    // object holds at least one known name, even when its value is useless as with 99999999999,
    // and Unreadable otherwise. The oversized case is a good save padded with spaces, so its size
    // is the only thing wrong with it. The case with less progress is sound JSON too, and falls
    // back only because its wanted level is 4 against 5 in the backup.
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
        {"a key that is not UTF-8", "{\"Skulls\": 9, \"MinionUpgradeKeys\": [\"\xFAombie\"], \"MinionUpgradeValues\": [1]}",
         false, SaveLoadSystem::LoadResult::Partial, 0, 9},
        {"a number beyond 32 bits", R"({"Skulls": 99999999999})", false, SaveLoadSystem::LoadResult::Partial, 0, 0},
        {"a damaged member name, backup", renamed, true, SaveLoadSystem::LoadResult::LoadedBackup, 5, 4500},
        {"a damaged member name, no backup: the rest stays", renamed, false, SaveLoadSystem::LoadResult::Partial, 5, 0},
        {"an empty object, backup", "{}", true, SaveLoadSystem::LoadResult::LoadedBackup, 5, 4500},
        {"an empty object, no backup", "{}", false, SaveLoadSystem::LoadResult::Unreadable, 0, 0},
        {"only names a save does not have", R"({"Wanted": 5})", false, SaveLoadSystem::LoadResult::Unreadable, 0, 0},
        {"less progress than the backup", Replace(good, "\"WantedLevel\": 5", "\"WantedLevel\": 4"), true,
         SaveLoadSystem::LoadResult::LoadedBackup, 5, 4500},
        {"beyond the size a save can have", good + std::string(SaveLoadSystem::kMaxSaveFileBytes, ' '), true,
         SaveLoadSystem::LoadResult::LoadedBackup, 5, 4500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.reset();
        // A .corrupt file left by the previous case would push this one to .corrupt.1, so each
        // case starts with an empty folder.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Write(save, c.text);
        if (c.withBackup) Write(save + ".bak", kGoodSave);
        Start();
        EXPECT_EQ(g->saves->lastLoadResult(), c.result);
        EXPECT_EQ(g->player->WantedLevel, c.wanted);
        EXPECT_EQ(g->player->Skulls, c.skulls);
        EXPECT_EQ(g->gm->GetGameState(), game::GameState::TitleScreen);
        EXPECT_TRUE(g->saves->notice().ends_with("\nThe damaged file was kept aside.")) << g->saves->notice();
        EXPECT_TRUE(g->world.log().Contains(engine::LogLevel::Error, "is damaged"));
        // The damaged file is kept as it was, beside the save.
        EXPECT_EQ(Read(save + ".corrupt"), c.text);
        if (c.result == SaveLoadSystem::LoadResult::Partial) {
            // What was kept is the save at once, so the next launch finds it.
            SaveData reread;
            EXPECT_EQ(SaveLoadSystem::Deserialise(Read(save), reread, nullptr), SaveLoadSystem::ReadStatus::Ok);
            EXPECT_EQ(reread.WantedLevel, c.wanted);
            EXPECT_EQ(reread.Skulls, c.skulls);
        } else {
            // The damaged file has been moved away and nothing is written in its place until the
            // next save; until then a restored backup is still the only good copy.
            EXPECT_FALSE(engine::io::FileExists(save));
        }
        // The next save writes a fresh file and leaves the damaged one, and the backup, alone.
        g->saves->SaveGame();
        EXPECT_EQ(Read(save + ".corrupt"), c.text);
        if (c.withBackup) {
            // The damaged save was moved aside, so there is no previous file to push over the
            // backup.
            EXPECT_EQ(Read(save + ".bak"), kGoodSave);
        }
        SaveData reread;
        EXPECT_EQ(SaveLoadSystem::Deserialise(Read(save), reread, nullptr), SaveLoadSystem::ReadStatus::Ok);
        EXPECT_EQ(reread.WantedLevel, c.wanted);
        // The next launch finds the progress and has nothing to tell.
        g.reset();
        // Loading must now give Loaded and not LoadedBackup, which shows that the save written
        // above stands on its own.
        Start();
        EXPECT_EQ(g->saves->lastLoadResult(), SaveLoadSystem::LoadResult::Loaded);
        EXPECT_EQ(g->player->WantedLevel, c.wanted);
        EXPECT_EQ(g->player->Skulls, c.skulls);
        EXPECT_EQ(g->saves->notice(), "");
    }
}

TEST_F(SaveFixture, ABitFlippedSaveNeverCostsProgressBehindItsBackup) {
    // One flipped bit anywhere in the save: whatever still reads as a save may load, but never
    // with less progress than the backup holds, and the backup is never replaced by less.
    SaveData older;
    SaveLoadSystem::Deserialise(kOlderSave, older, nullptr);
    // Built from a constant, so a failing bit turns up again on the next run.
    engine::Random random(24);
    const std::string good = kGoodSave;
    int loadedBackup = 0;
    for (int i = 0; i < 260; ++i) {
        std::string flipped = good;
        // Relies on Range leaving out its upper bound: the value size * 8 would point past the
        // last character.
        const int bit = random.Range(0, static_cast<int>(good.size()) * 8);
        // Bit 19, for example, is in byte 19 / 8 = 2 at place 19 % 8 = 3, so that byte is combined
        // with 1 << 3 = 8.
        flipped[static_cast<size_t>(bit / 8)] = static_cast<char>(flipped[static_cast<size_t>(bit / 8)] ^ (1 << (bit % 8)));
        SCOPED_TRACE("bit " + std::to_string(bit) + ": " + flipped);
        g.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Write(save, flipped);
        Write(save + ".bak", kOlderSave);
        Start();
        // Saving may move the file just loaded into the backup's place, so the backup has to be
        // checked afterwards as well.
        g->saves->SaveGame();
        SaveData loaded, backup;
        // Stops the test here if the text cannot be read, as the comparisons below would say
        // nothing about a half-filled structure.
        ASSERT_EQ(SaveLoadSystem::Deserialise(Read(save), loaded, nullptr), SaveLoadSystem::ReadStatus::Ok);
        ASSERT_EQ(SaveLoadSystem::Deserialise(Read(save + ".bak"), backup, nullptr), SaveLoadSystem::ReadStatus::Ok);
        EXPECT_FALSE(SaveLoadSystem::HoldsLessProgress(loaded, older));
        EXPECT_FALSE(SaveLoadSystem::HoldsLessProgress(backup, older));
        loadedBackup += g->saves->lastLoadResult() == SaveLoadSystem::LoadResult::LoadedBackup ? 1 : 0;
    }
    // Guards the test itself: if no flip led to the backup, the loop above would not have tried
    // the fallback at all.
    EXPECT_GT(loadedBackup, 0);
}

TEST_F(SaveFixture, ADamagedBackupAloneIsSetAsideAndItsReadablePartKept) {
    Write(save + ".bak", R"({"WantedLevel": 6, "Skulls": "many"})");
    Start();
    EXPECT_EQ(g->saves->lastLoadResult(), SaveLoadSystem::LoadResult::Partial);
    EXPECT_EQ(g->player->WantedLevel, 6);
    // The damaged backup is set aside under the save's own name, and the member that could be read
    // becomes a new save at once.
    EXPECT_EQ(Read(save + ".corrupt"), R"({"WantedLevel": 6, "Skulls": "many"})");
    EXPECT_FALSE(engine::io::FileExists(save + ".bak"));
    EXPECT_NE(Read(save).find("\"WantedLevel\": 6,"), std::string::npos);
}

TEST(SaveProgress, ALaterSaveNeverHoldsLessOfWhatOnlyGrows) {
    // Takes only the values that can show lost progress. CrisisLevel and the mute switches may go
    // either way in play, so they are set by hand below.
    auto data = [](int fame, int xp, int wanted, int defeated, bool endgame, int skulls,
                   std::vector<std::string> keys = {}, std::vector<int> levels = {}) {
        SaveData d;
        d.FameLevel = fame;
        d.FameCurrXP = xp;
        d.WantedLevel = wanted;
        d.CrisisLevelDefeated = defeated;
        d.EndgameUnlockPanelShown = endgame;
        d.Skulls = skulls;
        d.MinionUpgradeKeys = std::move(keys);
        d.MinionUpgradeValues = std::move(levels);
        return d;
    };
    struct Case {
        const char* name;
        SaveData before, after;
        bool less;
    };
    SaveData lowered = data(2, 10, 5, 3, false, 100);
    lowered.CrisisLevel = 0;
    SaveData raised = lowered;
    raised.CrisisLevel = 4;
    raised.IsMusicMuted = true;
    // A drop is excused when something else accounts for it. Experience may fall from 40 to 0
    // because the fame level rose from 1 to 2, and skulls from 5000 to 3000 because an upgrade
    // went from 1 to 2. Upgrades may vanish if the skulls rose, and at the cap a rise of 999 is
    // enough. When nothing accounts for the drop, as with 100 skulls gone and no upgrade gained,
    // it counts as less.
    const Case cases[] = {
        // What play does between two saves.
        {"a battle won", data(1, 10, 2, 0, false, 50), data(1, 30, 3, 1, false, 90), false},
        {"a fame level up empties the experience", data(1, 40, 2, 0, false, 0), data(2, 0, 2, 0, false, 0), false},
        {"an offering bought", data(4, 0, 6, 0, false, 5000, {"zombie"}, {1}),
         data(4, 0, 6, 0, false, 3000, {"zombie"}, {2}), false},
        {"offerings reset", data(4, 0, 6, 0, false, 1000, {"zombie", "bat"}, {2, 1}), data(4, 0, 6, 0, false, 7000), false},
        {"offerings reset at the skull cap", data(4, 0, 6, 0, false, 999'999'000, {"zombie"}, {1}),
         data(4, 0, 6, 0, false, 999'999'999), false},
        {"the crisis level lowered, the music muted", raised, lowered, false},
        // What only damage does.
        {"less fame experience", data(2, 30, 5, 3, false, 100), data(2, 29, 5, 3, false, 100), true},
        {"a lower fame level", data(2, 0, 5, 3, false, 100), data(1, 99, 5, 3, false, 100), true},
        {"a lower wanted level", data(2, 0, 5, 3, false, 100), data(2, 0, 4, 3, false, 100), true},
        {"a lower defeated crisis level", data(2, 0, 5, 3, false, 100), data(2, 0, 5, 2, false, 100), true},
        {"the end-game notice unseen again", data(2, 0, 5, 3, true, 100), data(2, 0, 5, 3, false, 100), true},
        {"skulls gone with nothing bought", data(2, 0, 5, 3, false, 100), data(2, 0, 5, 3, false, 0), true},
        {"an upgrade gone", data(2, 0, 5, 3, false, 0, {"zombie"}, {1}), data(2, 0, 5, 3, false, 0), true},
    };
    for (const Case& c : cases) {
        // The later save is the first argument. Swapped, most of these cases would give the
        // opposite answer.
        EXPECT_EQ(SaveLoadSystem::HoldsLessProgress(c.after, c.before), c.less) << c.name;
    }
}

TEST_F(SaveFixture, CountersOutOfRangeAreBroughtIntoIt) {
    struct Case {
        const char* text;
        const char* logged;
        // A pointer to member lets one loop check a different counter for each case.
        int game::Player::*counter;
        int expected;
    };
    // These numbers all fit in 32 bits, so the save still counts as Loaded, while a larger one
    // makes it Partial. Some limits depend on other members: at fame level 1 the experience stops
    // at 49, and with crisis level 2 defeated the crisis level stops at 3.
    const Case cases[] = {
        {R"({"Skulls": -5})", "Skulls -5 is out of its range (0 to 999999999); loaded as 0", &game::Player::Skulls, 0},
        {R"({"Skulls": 2147483647})", "loaded as 999999999", &game::Player::Skulls, 999'999'999},
        {R"({"WantedLevel": -2147483648})", "WantedLevel -2147483648 is out of its range", &game::Player::WantedLevel,
         0},
        {R"({"FameLevel": 2147483647})", "FameLevel 2147483647 is out of its range", &game::Player::FameLevel,
         SaveLoadSystem::kMaxSavedLevel},
        {R"({"FameLevel": 1, "FameCurrXP": 500})", "FameCurrXP 500 is out of its range (0 to 49)",
         &game::Player::FameCurrXP, 49},
        {R"({"CrisisLevel": 9, "CrisisLevelDefeated": 2})", "CrisisLevel 9 is out of its range (0 to 3)",
         &game::Player::CrisisLevel, 3},
        {R"({"CrisisLevelDefeated": 2147483647})", "CrisisLevelDefeated 2147483647 is out of its range",
         &game::Player::CrisisLevelDefeated, SaveLoadSystem::kMaxSavedLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        g.reset();
        Write(save, c.text);
        Start();
        EXPECT_EQ(g->saves->lastLoadResult(), SaveLoadSystem::LoadResult::Loaded);
        EXPECT_EQ(g->player->*c.counter, c.expected);
        EXPECT_TRUE(g->LogHas(c.logged));
        // What the counters feed stays in range too.
        g->player->SetEliteWaveCount(15);
        g->player->IncreaseCrisisLevel();
        // In the case that loads 999999999 the counter is already full, so adding one has to leave
        // it there.
        g->player->AddSkulls(1);
        EXPECT_LE(g->player->Skulls, 999'999'999);
    }
    g.reset();
    // 7 comes down to 3 and -1 up to 0, while 2 is in range and stays, hence the two levels named
    // in the log.
    Write(save, R"({"MinionUpgradeKeys": ["a", "b", "c"], "MinionUpgradeValues": [7, -1, 2]})");
    Start();
    EXPECT_EQ(g->player->MinionUpgrades, (std::vector<std::pair<std::string, int>>{{"a", 3}, {"b", 0}, {"c", 2}}));
    EXPECT_TRUE(g->LogHas("2 minion upgrade level(s) out of their range (0 to 3)"));
    EXPECT_EQ(g->player->GetOfferingCost(), 6000);
}

TEST_F(SaveFixture, ManyUpgradeKeysLoadInOnePass) {
    // 100,000 keys, every tenth given twice: the last value wins, the first place stays.
    std::string keys, values;
    for (int i = 0; i < 110'000; ++i) {
        // The last 10,000 rounds go back over the keys: round 100,000 gives k0 again and round
        // 109,999 gives k99990. These repeats carry the value 2, the first mentions 1.
        int key = i < 100'000 ? i : (i - 100'000) * 10;
        keys += (i > 0 ? ",\"k" : "\"k") + std::to_string(key) + "\"";
        values += (i > 0 ? "," : "") + std::to_string(i < 100'000 ? 1 : 2);
    }
    Write(save, "{\"Skulls\": 7, \"MinionUpgradeKeys\": [" + keys + "], \"MinionUpgradeValues\": [" + values + "]}");
    Start();
    EXPECT_EQ(g->saves->lastLoadResult(), SaveLoadSystem::LoadResult::Loaded);
    const auto& upgrades = g->player->MinionUpgrades;
    // Searching the list anew for each key would take about five billion comparisons for the first
    // 100,000 keys, so a slow run of this test points to the merging of repeated keys.
    ASSERT_EQ(upgrades.size(), 100'000u);
    EXPECT_EQ(upgrades[0], (std::pair<std::string, int>{"k0", 2}));
    EXPECT_EQ(upgrades[1], (std::pair<std::string, int>{"k1", 1}));
    EXPECT_EQ(upgrades[99'990], (std::pair<std::string, int>{"k99990", 2}));
    EXPECT_EQ(upgrades[99'999], (std::pair<std::string, int>{"k99999", 1}));
}

TEST_F(SaveFixture, AFailedSaveIsToldOncePerSession) {
    struct Case {
        const char* name;
        std::string inTheWay;  // a folder of this name blocks the write
        const char* told;
    };
    // The messages give bare file names without the folder, and end with the system's own wording
    // for the error.
    const Case cases[] = {
        {"a folder where the save should be", "WightmoorSave",
         "Progress could not be saved: cannot rename WightmoorSave.tmp to WightmoorSave: Is a directory."},
        {"a folder where its temporary should be", "WightmoorSave.tmp",
         "Progress could not be saved: cannot create WightmoorSave.tmp: Is a directory."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir + "/" + c.inTheWay);
        // With no save beside it, the backup loads without a notice, so the text seen later can
        // only come from the failed write.
        Write(save + ".bak", kGoodSave);
        Start();
        EXPECT_EQ(g->saves->notice(), "");
        g->player->Skulls = 3;
        g->soundToggle->SetIsOn(false);  // saves
        EXPECT_EQ(g->saves->notice(), c.told);
        EXPECT_TRUE(g->world.log().Contains(engine::LogLevel::Error, "could not write the save file"));
        // Emptied on purpose: were the notice still there, a second failure that told again would
        // look the same as one that kept quiet.
        g->saves->ClearNotice();  // the title page has shown it
        g->saves->SaveGame();
        EXPECT_EQ(g->saves->notice(), "");  // once a session
        // The failed write must not have touched the backup, which is the only good copy in this
        // folder.
        EXPECT_EQ(Read(save + ".bak"), kGoodSave);
        // The next session tells again: the save still fails.
        g.reset();
        Start();
        g->saves->SaveGame();
        EXPECT_EQ(g->saves->notice(), c.told);
    }
    // A file where the save folder should be.
    g.reset();
    Start();
    // The .bak left by the last case is a plain file, so no folder can be made beneath it.
    g->saves->savePath = save + ".bak/Wightmoor";
    g->saves->SaveGame();
    EXPECT_EQ(g->saves->notice(), "Progress could not be saved: the save folder cannot be created: Not a directory.");
}

TEST_F(SaveFixture, TheNoticeSaysWhereTheDamagedFileWent) {
    // A folder named like the damaged file's place beside the save: the next free name serves.
    std::filesystem::create_directories(save + ".corrupt");
    Write(save, "{ damaged");
    Write(save + ".bak", kGoodSave);
    Start();
    EXPECT_EQ(Read(save + ".corrupt.1"), "{ damaged");
    EXPECT_EQ(g->saves->notice(),
              "Your save could not be read, so your previous save was restored.\nThe damaged file was kept aside.");

    // A damaged file that cannot be moved aside is not said to be; the next save replaces it
    // without pushing the good backup out.
    g.reset();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Write(save, "{ damaged");
    Write(save + ".bak", kGoodSave);
    // Handed to the world by address, so it has to outlive the saves made through it; g.reset()
    // below ends that world first.
    FailingRenames noMoves(".corrupt");
    GameTestWorld::Setup setup;
    setup.dataDir = dir;
    // The first frame loads the save. It is held back so that the failing layer is in place before
    // the damaged file is moved.
    setup.runFirstFrame = false;
    g = std::make_unique<GameTestWorld>(setup);
    g->saves->SetFileLayer(&noMoves);
    g->Frame();
    EXPECT_EQ(g->saves->lastLoadResult(), SaveLoadSystem::LoadResult::LoadedBackup);
    EXPECT_FALSE(g->saves->damagedFileKeptAside());
    EXPECT_EQ(g->saves->notice(),
              "Your save could not be read, so your previous save was restored.\n"
              "The damaged file could not be kept aside.");
    EXPECT_TRUE(g->LogHas("It could not be moved aside"));
    g->saves->SaveGame();
    EXPECT_EQ(Read(save + ".bak"), kGoodSave);
    g.reset();
    Start();
    EXPECT_EQ(g->saves->lastLoadResult(), SaveLoadSystem::LoadResult::Loaded);
    EXPECT_EQ(g->player->WantedLevel, 5);
    EXPECT_EQ(g->saves->notice(), "");  // not again on the next launch
}

TEST_F(SaveFixture, APowerCutDuringASaveLeavesTheOldProgressOrTheNew) {
    SaveData older, old;
    SaveLoadSystem::Deserialise(kOlderSave, older, nullptr);
    SaveLoadSystem::Deserialise(kGoodSave, old, nullptr);
    bool sawNew = false;
    // There is no upper limit: each round lets one more step through, until a save has steps to
    // spare and the return below ends the test.
    for (int stopAfter = 0;; ++stopAfter) {
        for (bool powerCut : {false, true}) {
            SCOPED_TRACE("stopped after " + std::to_string(stopAfter) + " steps" + (powerCut ? ", power cut" : ""));
            g.reset();
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            Write(save, SaveLoadSystem::Serialise(old));
            Write(save + ".bak", SaveLoadSystem::Serialise(older));
            Start();
            // Makes sure that the starting point is the old save, without which the two outcomes
            // below could not be told apart.
            ASSERT_EQ(g->player->Skulls, 4500);
            StoppingFileLayer layer(stopAfter);
            g->saves->SetFileLayer(&layer);
            g->player->Skulls = 9000;
            g->player->WantedLevel = 6;
            g->saves->SaveGame();
            // A count equal to the limit does not tell whether a further step was refused, so only
            // a smaller count is taken as finished.
            const bool finished = layer.stepsDone() < stopAfter;  // the whole write ran
            // The layer lives only for this round, so the world must let go of its address before
            // the block ends.
            g->saves->SetFileLayer(nullptr);
            g.reset();
            // Comes after the world is gone, so nothing can write to the folder between the cut
            // and the restart.
            if (powerCut) layer.PowerCut();

            Start();
            const int skulls = g->player->Skulls, wanted = g->player->WantedLevel;
            // Both numbers must come from the same save. 9000 skulls with wanted level 5 would be
            // a mixture and fails.
            const bool isOld = skulls == 4500 && wanted == 5, isNew = skulls == 9000 && wanted == 6;
            EXPECT_TRUE(isOld || isNew) << "skulls " << skulls << ", wanted level " << wanted;
            // Without a power cut a finished save must be the one loaded. With one, either save is
            // accepted.
            if (finished && !powerCut) {
                EXPECT_TRUE(isNew);
            }
            sawNew = sawNew || isNew;
            if (finished && powerCut) {
                // Shows that the new progress did turn up in some round; a save that never took
                // effect would pass every check above.
                ASSERT_TRUE(sawNew);
                return;
            }
        }
    }
}

TEST_F(SaveFixture, ASecondDamagedSaveDoesNotReplaceTheFirst) {
    Write(save + ".corrupt", "first");
    Write(save, "second {");
    Start();
    EXPECT_EQ(Read(save + ".corrupt"), "first");
    // The first damaged file keeps its name and content, and the later one takes the next free
    // number.
    EXPECT_EQ(Read(save + ".corrupt.1"), "second {");
}

TEST_F(SaveFixture, AnInterruptedWriteLeavesTheSaveReadable) {
    // A crash while writing leaves the temporary file; the save itself is whole.
    Write(save, kGoodSave);
    // FameLevel 9 and the cut-off name differ from the good save, so any use of this leftover
    // would show in the result.
    Write(save + ".tmp", "{\"FameLevel\": 9, \"Wan");
    Start();
    EXPECT_EQ(g->saves->lastLoadResult(), SaveLoadSystem::LoadResult::Loaded);
    EXPECT_EQ(g->player->WantedLevel, 5);
    EXPECT_EQ(g->saves->notice(), "");
    g->saves->SaveGame();
    // The next save reuses the temporary name and renames it away, which also clears the leftover.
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
    // A file cannot be renamed onto a folder, so the write fails at its last step, after the
    // temporary has been written.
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
    // With no player there is nothing to take the progress from; writing anyway would replace a
    // good save with zeros.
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
    // The top of the allowed range, so it has to come back without being cut down.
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
    // Compares the whole text, so the default values, the order, the indent, the empty arrays on
    // one line and the final line end are all fixed here.
    EXPECT_EQ(SaveLoadSystem::Serialise(SaveData{}),
              "{\n    \"FameLevel\": 0,\n    \"FameCurrXP\": 0,\n    \"WantedLevel\": 0,\n    \"CrisisLevel\": 0,\n"
              "    \"CrisisLevelDefeated\": 0,\n    \"EndgameUnlockPanelShown\": false,\n    \"IsMusicMuted\": false,\n"
              "    \"IsSoundMuted\": false,\n    \"Skulls\": 0,\n    \"MinionUpgradeKeys\": [],\n"
              "    \"MinionUpgradeValues\": []\n}\n");
}
