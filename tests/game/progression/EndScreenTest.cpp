// The results page: the renown and skull arithmetic, the payout of a won and a lost battle, the
// save written with it, the figures shown, the renown bar's climb and the way back.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/AtomicFile.h"
#include "game/flow/GameConstants.h"
#include "game/flow/GameStats.h"
#include "game/ui/UI_EndScreen.h"
#include "game/ui/UI_MinionGameStatGroup.h"
#include "tests/game/GameTestWorld.h"
#include "tests/game/support/UiBuild.h"

using game::GameState;
using game::UI_EndScreen;
using gametest::UiText;

namespace {

// The game's singletons with a results page whose labels are plain texts.
struct ResultsFixture : ::testing::Test {
    gametest::GameTestWorld g;
    UI_EndScreen* page = nullptr;
    // The page is handed bare pointers to the clips, so the fixture owns them.
    std::unique_ptr<engine::AudioClip> victory = gametest::MakeClip("sounds/victory", 0.5f);
    std::unique_ptr<engine::AudioClip> defeat = gametest::MakeClip("sounds/defeat", 0.5f);
    engine::GameObject* grid = nullptr;
    // PlayBattle puts this cap back after every battle start, so a test that wants another one
    // sets it here before calling PlayBattle.
    int maxFame = 7;
    game::UI_MinionGameStatGroup* rowTemplate = nullptr;

    // Wires the page by hand: the labels are texts under the end screen, and the row template sits
    // in the library, apart from the grid that receives the rows.
    ResultsFixture() {
        engine::World& w = g.world;
        page = g.endScreen->AddComponent<UI_EndScreen>();
        page->Victory = UiText(w, g.endScreen, "Victory");
        page->Defeat = UiText(w, g.endScreen, "Defeat");
        page->FameLevel = UiText(w, g.endScreen, "FameLevel");
        page->FameXPBar = gametest::UiSlider(w, g.endScreen, "FameXPBar");
        page->FameXP = UiText(w, g.endScreen, "FameXP");
        page->XPGranted = UiText(w, g.endScreen, "XPGranted");
        page->BattleDuration = UiText(w, g.endScreen, "BattleDuration");
        page->NecromancerLevel = UiText(w, g.endScreen, "NecromancerLevel");
        page->EssenceSpent = UiText(w, g.endScreen, "EssenceSpent");
        page->EssenceGained = UiText(w, g.endScreen, "EssenceGained");
        page->Kills = UiText(w, g.endScreen, "Kills");
        page->SkullsGained = UiText(w, g.endScreen, "SkullsGained");
        page->MinionsSummoned = UiText(w, g.endScreen, "MinionsSummoned");
        engine::GameObject* crisis = gametest::UiChild(w, g.endScreen, "CrisisPanel");
        page->CrisisLevelPanel = crisis;
        page->CrisisLevel = UiText(w, crisis, "CrisisLevel");
        grid = gametest::UiChild(w, g.endScreen, "Rows");
        page->MinionGameStatGridLayout = grid->transform();
        engine::GameObject* row = g.library.CreateGameObject("Row");
        rowTemplate = row->AddComponent<game::UI_MinionGameStatGroup>();
        engine::GameObject* name = g.library.CreateGameObject("Name");
        name->transform()->SetParent(row->transform(), false);
        rowTemplate->Name = name->AddComponent<engine::ui::Text>();
        page->MinionGameStatTemplate = rowTemplate;
        page->VictorySFX = victory.get();
        page->DefeatSFX = defeat.get();
        g.player->SetMaxFameLevel(7);
        g.player->SetMaxWantedLevel(20);
        g.player->SetEliteWaveCount(15);
    }

    // A battle at the wanted level, ended with the given figures.
    void PlayBattle(int wanted, bool win, int level, int kills, int summoned, float essenceGained, float seconds) {
        // The level is chosen before ToBattle and the figures are written after it, because a
        // battle start clears the statistics. Setting the end state fills the page and pays the
        // player within the call, so tests can read labels without playing a frame.
        g.player->WantedLevel = wanted;
        g.gm->ToBattle();
        // The caps come from the content's necromancers and battles at every battle start; this
        // world has neither.
        g.player->SetMaxFameLevel(maxFame);
        g.player->SetMaxWantedLevel(20);
        g.player->level = level;
        g.stats->TotalKills = kills;
        g.stats->TotalSummoned = summoned;
        g.stats->EssenceGained = essenceGained;
        // Half the gain: 2345 gives 1172.5, which tests how the page prints a half.
        g.stats->EssenceSpent = essenceGained * 0.5f;
        g.stats->BattleDuration = seconds;
        g.gm->SetGameState(win ? GameState::GameEndWin : GameState::GameEndLose);
    }
    // An unset label gives text that no expectation matches, so the test fails with a message and
    // does not crash.
    std::string Shown(const engine::Ref<engine::ui::Text>& label) const { return label ? label->text : "<none>"; }
    // Sound players of the clip now playing (the flow forgets its registry when a battle ends).
    int Playing(const engine::AudioClip* clip) const {
        int n = 0;
        for (engine::Transform* t : g.factory->transform()->children()) {
            const game::SFX* sfx = t->gameObject()->GetComponent<game::SFX>();
            n += sfx != nullptr && t->gameObject()->activeSelf() && sfx->clip() == clip ? 1 : 0;
        }
        return n;
    }
};

}  // namespace

// The base is the level plus a tenth of the kills, a tenth of the summons and a hundredth of the
// essence, each cut to a whole: 20 + 15 + 8 + 23 = 66. The factor is 1 plus 0.1 for each wanted
// level plus 0.15 for a win, and the product is cut again.
TEST(ResultsArithmetic, RenownOfABattle) {
    struct Case {
        int level, kills, summoned;
        float essence;
        int wanted;
        bool win;
        int renown;
    };
    // The third case would be 1 + 0.9 + 0.9 + 0.999 and reach 3 if the sum were cut only once;
    // cutting each term leaves 1. The last shows that a base of 0 stays 0 even under the largest
    // factor here, 1 + 1.2 + 0.15.
    const Case cases[] = {
        {20, 150, 80, 2345.0f, 3, true, 95},   // 66 × 1.45 = 95.7
        {20, 150, 80, 2345.0f, 3, false, 85},  // a loss has no 0.15: 66 × 1.3 = 85.8
        {1, 9, 9, 99.9f, 0, false, 1},         // every term is rounded down on its own
        {10, 0, 0, 0.0f, 0, true, 11},         // 10 × 1.15 = 11.5
        {20, 0, 0, 0.0f, 1, false, 22},        // exactly 22: 1.1 × 20 never falls to 21.999
        {0, 0, 0, 0.0f, 12, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UI_EndScreen::RenownForBattle(c.level, c.kills, c.summoned, c.essence, c.wanted, c.win), c.renown)
            << c.level << " " << c.kills << " " << c.summoned << " " << c.essence << " " << c.wanted << " " << c.win;
    }
}

// The skulls are the kills times the sum of 1, the crisis modifier and the power's bonus, cut to a
// whole: 13 × 1.5 = 19.5 gives 19. The modifier is asked from the player, so its steeper steps
// above crisis 10 are checked together with the payout.
TEST(ResultsArithmetic, SkullsByCrisisLevel) {
    engine::World world{gametest::QuietWorld()};
    auto* player = world.CreateGameObject("Player")->AddComponent<game::Player>();
    player->CrisisLevelDefeated = 20;
    struct Case {
        int crisis, kills;
        float power;
        int skulls;
    };
    const Case cases[] = {
        {12, 7, 0.0f, 28},  // (1 + 3) × 7
        {15, 7, 0.0f, 77},  // (1 + 10) × 7
        {9, 0, 0.0f, 0},    // no kills, no skulls whatever the crisis
        {7, 10, 0.0f, 17},  // 1.7 × 10 is 17, not a float's 16.99
        {0, 13, 0.5f, 19},  // a power's bonus adds to the multiplier
        {11, 5, 0.0f, 15},  // crisis 11 is a modifier of 2, not 1.1
    };
    for (const Case& c : cases) {
        player->CrisisLevel = c.crisis;
        EXPECT_EQ(UI_EndScreen::SkullsForBattle(c.kills, player->GetSkullBonusModifier(), c.power), c.skulls)
            << "crisis " << c.crisis << ", " << c.kills << " kills";
    }
}

// Hours are dropped, not folded into the minutes: 3725 s is 1 h 2 min 5 s and shows 02:05, and a
// full hour shows 00:00. Fractions are cut, so 59.9 stays at 59.
TEST(ResultsArithmetic, DurationShowsMinutesAndSecondsOnly) {
    const std::pair<float, const char*> cases[] = {
        {3725.0f, "02:05"}, {0.0f, "00:00"}, {59.9f, "00:59"}, {600.0f, "10:00"}, {3599.0f, "59:59"}, {3600.0f, "00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(UI_EndScreen::FormatDuration(seconds), text) << seconds;
}

// The figures are those of the arithmetic table's first case, 95 renown. At fame level 3 that is
// too little to rise, so it stays as current renown. The crisis beaten is one above the last
// defeated one, which raises that record from 1 to 2.
TEST_F(ResultsFixture, AWonBattleIsPaidRaisedRecordedAndSaved) {
    g.player->CrisisLevelDefeated = 1;
    g.player->CrisisLevel = 2;
    g.player->Skulls = 5;
    g.player->FameLevel = 3;
    PlayBattle(/*wanted*/ 3, /*win*/ true, 20, 150, 80, 2345.0f, 3725.0f);

    EXPECT_TRUE(page->Victory->gameObject()->activeSelf());
    EXPECT_FALSE(page->Defeat->gameObject()->activeSelf());
    EXPECT_EQ(Shown(page->XPGranted), "+95xp");
    EXPECT_EQ(Shown(page->BattleDuration), "02:05");
    EXPECT_EQ(Shown(page->NecromancerLevel), "20");
    EXPECT_EQ(Shown(page->Kills), "150");
    EXPECT_EQ(Shown(page->EssenceGained), "2345");
    EXPECT_EQ(Shown(page->EssenceSpent), "1172");  // 1172.5 with no decimals
    EXPECT_EQ(Shown(page->MinionsSummoned), "80");
    // (1 + 0.2) × 150 skulls at crisis 2.
    EXPECT_EQ(Shown(page->SkullsGained), "180");
    EXPECT_EQ(g.player->Skulls, 185);
    EXPECT_EQ(g.player->GetActualWantedLevel(), 4);
    EXPECT_EQ(g.player->CrisisLevelDefeated, 2);
    EXPECT_EQ(g.player->FameCurrXP, 95);
    EXPECT_EQ(Playing(victory.get()), 1);
    EXPECT_EQ(Playing(defeat.get()), 0);

    // Everything paid is on disk already.
    g.saves->PlayerSaveData = {};
    // The data in memory was emptied just before, so the values that follow can only have come
    // from the file.
    g.saves->LoadGame();
    EXPECT_EQ(g.saves->PlayerSaveData.WantedLevel, 4);
    EXPECT_EQ(g.saves->PlayerSaveData.Skulls, 185);
    EXPECT_EQ(g.saves->PlayerSaveData.CrisisLevelDefeated, 2);
    EXPECT_EQ(g.saves->PlayerSaveData.FameCurrXP, 95);
}

TEST_F(ResultsFixture, ALostBattlePaysWithoutTheWinsBonusAndChangesNoLevel) {
    g.player->CrisisLevelDefeated = 1;
    g.player->CrisisLevel = 2;
    // The same figures as in the won battle: 66 × 1.3 = 85.8 renown without the win's 0.15, while
    // the skulls still come to 1.2 × 150 = 180.
    PlayBattle(3, false, 20, 150, 80, 2345.0f, 100.0f);
    EXPECT_FALSE(page->Victory->gameObject()->activeSelf());
    EXPECT_TRUE(page->Defeat->gameObject()->activeSelf());
    EXPECT_EQ(Shown(page->XPGranted), "+85xp");
    EXPECT_EQ(g.player->Skulls, 180);  // the same rule as a win
    EXPECT_EQ(g.player->GetActualWantedLevel(), 3);
    EXPECT_EQ(g.player->CrisisLevelDefeated, 1);
    EXPECT_EQ(Playing(defeat.get()), 1);
    EXPECT_EQ(Playing(victory.get()), 0);
    EXPECT_TRUE(engine::io::FileExists(g.SavePath()));
}

TEST_F(ResultsFixture, AWinAtTheLastWantedLevelStaysThere) {
    PlayBattle(20, true, 5, 10, 10, 100.0f, 60.0f);
    EXPECT_EQ(g.player->GetActualWantedLevel(), 20);
}

TEST_F(ResultsFixture, TheCrisisPanelShowsFromWantedLevelTwelve) {
    for (const auto& [wanted, shown] : {std::pair{11, false}, std::pair{12, true}}) {
        PlayBattle(wanted, false, 1, 0, 0, 0.0f, 1.0f);
        EXPECT_EQ(page->CrisisLevelPanel->activeSelf(), shown) << "wanted level " << wanted;
        // The first call ends the bar's climb and the second returns to the title screen, from
        // where the next round's battle starts.
        page->GoToNextPage();
        page->GoToNextPage();
    }
}

TEST_F(ResultsFixture, OneRowPerMinionTypeThatFought) {
    gametest::UnitType zombie = gametest::MakeUnitType(g.library, "zombie", 8);
    gametest::UnitType archer = gametest::MakeUnitType(g.library, "archer", 8);
    g.player->WantedLevel = 1;
    g.gm->ToBattle();
    // One type gets only a summon figure and the other only a damage figure; either is enough for
    // a row.
    g.stats->UpdateMinionGameStats_SummonAmount(zombie.data.get(), 3);
    g.stats->UpdateMinionGameStats_DamageDealt(archer.data.get(), 12.0f);
    g.gm->SetGameState(GameState::GameEndWin);
    g.Frame();
    std::vector<std::string> names;
    for (engine::Transform* t : grid->transform()->children()) {
        // A destroyed object can still stand among the children, so it is skipped before its
        // component is read.
        if (t->gameObject()->IsDestroyed()) continue;
        names.push_back(t->gameObject()->GetComponent<game::UI_MinionGameStatGroup>()->Name->text);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"zombie", "archer"}));
    // The next battle's page lists only its own.
    page->GoToNextPage();
    page->GoToNextPage();
    // Leaving the page cleared the statistics, so the zombie of the first battle must not return;
    // only the archer is recorded now.
    g.gm->ToBattle();
    g.stats->UpdateMinionGameStats_SummonAmount(archer.data.get(), 1);
    g.gm->SetGameState(GameState::GameEndLose);
    g.Frame();
    size_t rows = 0;
    for (engine::Transform* t : grid->transform()->children()) rows += t->gameObject()->IsDestroyed() ? 0 : 1;
    EXPECT_EQ(rows, 1u);
}

TEST_F(ResultsFixture, TheRenownBarClimbsThroughEveryLevelItCrosses) {
    // 10 + 30 = 40 renown from level 0 with 10: 15 to level 1 (25), then 25 of level 1's 50.
    g.player->FameCurrXP = 10;
    // Level 30 at wanted level 0 without a win has a factor of 1. The payout moves the player at
    // once: 10 + 30 = 40, less 25 for level 0, is 15 in level 1. The page begins at the old 10 /
    // 25 and catches up frame by frame.
    PlayBattle(0, false, 30, 0, 0, 0.0f, 1.0f);  // 30 renown
    ASSERT_EQ(page->xpGained, 30);
    EXPECT_EQ(g.player->FameLevel, 1);
    EXPECT_EQ(g.player->FameCurrXP, 15);
    // The page still starts from where the player was.
    EXPECT_EQ(Shown(page->FameXP), "10 / 25");
    std::vector<std::string> shown;
    // The limit of 60 frames keeps a climb that does not end from hanging the test; the check
    // after the loop then fails.
    for (int i = 0; i < 60 && page->canLerp; ++i) {
        g.Frame();
        shown.push_back(Shown(page->FameLevel) + ":" + Shown(page->FameXP));
    }
    EXPECT_FALSE(page->canLerp);
    auto seen = [&](const std::string& s) { return std::find(shown.begin(), shown.end(), s) != shown.end(); };
    EXPECT_TRUE(seen("0:24 / 25"));
    EXPECT_TRUE(seen("1:0 / 50"));  // a new level starts again from 0
    EXPECT_EQ(shown.back(), "1:15 / 50");
    EXPECT_FLOAT_EQ(page->FameXPBar->value, 15.0f / 50.0f);
}

TEST_F(ResultsFixture, ACrossingOfTwoLevelsShowsBoth) {
    // Levels 0 and 1 take 25 and 50, so 92 - 75 = 17 are left of level 2's 100.
    PlayBattle(0, true, 80, 0, 0, 0.0f, 1.0f);  // ⌊80 × 1.15⌋ = 92: levels 0 and 1 and 17 into level 2
    EXPECT_EQ(g.player->FameLevel, 2);
    std::vector<std::string> levels;
    for (int i = 0; i < 200 && page->canLerp; ++i) {
        g.Frame();
        // Noted only when it changes, so the list is the order of levels shown, without repeats.
        if (levels.empty() || levels.back() != Shown(page->FameLevel)) levels.push_back(Shown(page->FameLevel));
    }
    EXPECT_EQ(levels, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(Shown(page->FameXP), "17 / 100");
}

TEST_F(ResultsFixture, AtTheTopFameLevelTheBarIsFullAndStillAtOnce) {
    maxFame = 2;
    g.player->FameLevel = 2;
    PlayBattle(5, true, 40, 100, 100, 5000.0f, 1.0f);
    EXPECT_EQ(Shown(page->FameXP), "MAX RENOWN!");
    EXPECT_FLOAT_EQ(page->FameXPBar->value, 1.0f);
    g.Frame();
    EXPECT_FALSE(page->canLerp);  // over on its first frame
    EXPECT_EQ(Shown(page->FameXP), "MAX RENOWN!");
}

TEST_F(ResultsFixture, TheButtonSkipsTheClimbThenGoesBack) {
    // The base is 60 + 5 + 5 + 10 = 80 and the factor 1.35, which makes 108 renown: 25 and 50 go
    // on levels 0 and 1, and 33 remain in level 2. That leaves a climb long enough to skip.
    PlayBattle(2, true, 60, 50, 50, 1000.0f, 1.0f);
    // If the bar were already still, the first press would leave the page and not skip the climb.
    ASSERT_TRUE(page->canLerp);
    page->GoToNextPage();  // skips: the bar shows where the player now is
    EXPECT_FALSE(page->canLerp);
    EXPECT_EQ(Shown(page->FameLevel), std::to_string(g.player->FameLevel));
    EXPECT_EQ(Shown(page->FameXP), std::to_string(g.player->FameCurrXP) + " / " +
                                       std::to_string(game::Player::GetFameXPToNextLevel(g.player->FameLevel)));
    EXPECT_EQ(g.gm->GetGameState(), GameState::GameEndWin);
    page->GoToNextPage();  // back to the title screen, the statistics cleared
    EXPECT_EQ(g.gm->GetGameState(), GameState::TitleScreen);
    EXPECT_FALSE(g.endScreen->activeSelf());
    EXPECT_EQ(g.stats->TotalKills, 0);
    EXPECT_EQ(page->xpGained, 0);
}

TEST_F(ResultsFixture, EveryBattleStartsItsStatisticsFromNothing) {
    g.player->WantedLevel = 1;
    g.gm->ToBattle();
    g.stats->TotalKills = 40;
    g.stats->BattleDuration = 300.0f;
    // The flow goes from the result straight to the title screen without GoToNextPage, whose last
    // press clears the statistics; the zeros must then come from ToBattle.
    g.gm->SetGameState(GameState::GameEndLose);
    // The results page is never left (the game is closed there, or the flow jumps on).
    g.gm->SetGameState(GameState::TitleScreen);
    g.gm->ToBattle();
    EXPECT_EQ(g.stats->TotalKills, 0);
    EXPECT_EQ(g.stats->BattleDuration, 0.0f);
}
