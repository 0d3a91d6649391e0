/*
 * Tests level-based lookups, a frame-rate check, battle counters and a loading screen, mostly
 * without running a battle. Pure functions are called with tables of inputs placed on both sides
 * of each limit. Components are added to a small engine::World, then called directly or moved on
 * with Frame and RunFrames before their public state is read. Utilities::Instance is static and
 * outlives a world, so the singleton test follows it through creation, destruction and a scene
 * reset.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/flow/GameConstants.h"
#include "game/flow/GameStats.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/Utilities.h"
#include "tests/game/GameTestWorld.h"

using game::GameConstants;
using game::MinionTags;


// ---- constants and helpers -------------------------------------------------------------------

TEST(GameConstants, CircleSizeWords) {
    // The lower bounds are inclusive: 1.6 is already Large while 1.5999 is Medium, and 1.1 is
    // Medium while 1.0999 is Small.
    const std::pair<float, const char*> cases[] = {
        {1.6f, "Large"}, {2.5f, "Large"}, {1.1f, "Medium"}, {1.5999f, "Medium"}, {1.0999f, "Small"}, {0.8f, "Small"}};
    for (const auto& [size, word] : cases) EXPECT_EQ(GameConstants::GetCircleSizeDescription(size), word) << size;
}

TEST(GameConstants, RarityColourTags) {
    // By the rarity's value: Normal 0, Advance 1, Unique 2, Evolution 3, Hero 4, Forbidden 5.
    const std::pair<int, const char*> cases[] = {{0, "<color=\"white\">"},  {1, "<color=\"yellow\">"},
                                                 {2, "<color=\"orange\">"}, {3, "<color=#B6FF00>"},
                                                 {4, "<color=#00FFFF>"},     {5, "<color=\"red\">"},
                                                 {42, "<color=\"white\">"}};
    for (const auto& [rarity, tag] : cases) {
        // The cast lets the table hold 42, which has no rarity behind it and must fall back to the
        // white tag of rarity 0.
        EXPECT_EQ(GameConstants::GetMutationRarityColor(static_cast<game::MutationRarity>(rarity)), tag) << rarity;
    }
}

TEST(GameConstants, MinimumEvolutionChanceFromLevelTen) {
    EXPECT_EQ(GameConstants::GetMinEvolutionChance(9), 0.0f);
    EXPECT_EQ(GameConstants::GetMinEvolutionChance(10), 0.01f);
    gametest::GameTestWorld g;
    // The overload without an argument takes the level from the player in the running world, so
    // the world must exist first. Level 12 is past the step at 10 and gives 0.01.
    g.player->level = 12;
    EXPECT_EQ(GameConstants::GetMinEvolutionChance(), 0.01f);
}

TEST(GameConstants, PerformanceCheckOnTheScaledFrame) {
    // The limit lies between these two rows: 12 frames per second is refused and 12.5 is accepted.
    EXPECT_FALSE(GameConstants::PerformanceCheck_CanSummon(1.0f / 12.0f));
    EXPECT_TRUE(GameConstants::PerformanceCheck_CanSummon(1.0f / 12.5f));
    EXPECT_TRUE(GameConstants::PerformanceCheck_CanSummon(0.0f));  // paused: an infinite rate
}

namespace {
// Records the check as a summoner would make it, inside the fixed step.
struct FixedStepProbe : engine::Behaviour {
    // One entry per fixed step goes into both lists, so equal indices mean the same step until the
    // test clears results alone.
    std::vector<bool> results;
    std::vector<float> deltas;
    void FixedUpdate() override {
        // Passing the world leaves the choice of delta to the check. Inside a fixed step deltaTime
        // is 0.02 s, a rate of 50, which would pass however slow the frame was.
        results.push_back(GameConstants::PerformanceCheck_CanSummon(world()));
        deltas.push_back(world().time().deltaTime);
    }
};
}  // namespace

TEST(GameConstants, PerformanceCheckInsideTheFixedStepReadsTheFrame) {
    engine::World world(gametest::QuietWorld());
    auto* probe = world.CreateGameObject("probe")->AddComponent<FixedStepProbe>();
    world.Frame(0.1);  // 10 frames per second: five fixed steps of 0.02 s
    ASSERT_EQ(probe->results.size(), 5u);
    // The pair of checks shows the difference: the step reads 0.02 s, yet the answer is false
    // because the whole frame took 0.1 s.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FALSE(probe->results[i]);
        EXPECT_FLOAT_EQ(probe->deltas[i], 0.02f);
    }
    probe->results.clear();
    // A frame of 0.04 s is 25 per second and holds two steps of 0.02 s, hence exactly two true
    // results.
    world.Frame(0.04);
    EXPECT_EQ(probe->results, (std::vector<bool>{true, true}));
    // Unscaled, a frame of 1/15 s would pass at 15 per second. Scaled by 1.5 it counts as 0.1 s
    // and fails.
    world.time().timeScale = 1.5f;
    probe->results.clear();
    world.Frame(1.0 / 15.0);  // 0.1 s of game time: a measured 10 per second
    // Without this check the loop below would pass on an empty list and prove nothing.
    EXPECT_FALSE(probe->results.empty());
    for (bool r : probe->results) EXPECT_FALSE(r);
}

// ---- singletons ------------------------------------------------------------------------------

TEST(Singletons, SecondInstanceDestroysItselfAndTheFirstClearsOnDestroy) {
    engine::World world(gametest::QuietWorld());
    auto* first = world.CreateGameObject("a")->AddComponent<game::Utilities>();
    engine::GameObject* other = world.CreateGameObject("b");
    auto* second = other->AddComponent<game::Utilities>();
    // No frame has run yet, so the first instance registers, and the second gives way, while the
    // component is being added.
    EXPECT_EQ(game::Utilities::Instance.get(), first);
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_FALSE(other->IsDestroyed());  // only the component goes
    // Instance must be cleared by the destruction itself. If it kept pointing at the first
    // component, the third would take itself for a duplicate.
    engine::Destroy(first->gameObject());
    EXPECT_EQ(game::Utilities::Instance.get(), nullptr);
    auto* third = world.CreateGameObject("c")->AddComponent<game::Utilities>();
    EXPECT_EQ(game::Utilities::Instance.get(), third);
    world.ResetScene();
    EXPECT_EQ(game::Utilities::Instance.get(), nullptr);
}

// ---- battle statistics -----------------------------------------------------------------------

TEST(GameStats, RecordsPerMinionTypeButNotTheNecromancersOwnUnit) {
    engine::World world(gametest::QuietWorld());
    auto* stats = world.CreateGameObject("stats")->AddComponent<game::GameStats>();
    game::SO_Unit zombie, zombieUpgraded, overlord;
    zombie.tag = MinionTags::Melee;
    zombieUpgraded.tag = MinionTags::Melee | MinionTags::Undead;
    // The overlord carries Melee like the zombie, so the PlayerCharacter flag alone keeps it out
    // of the records.
    overlord.tag = MinionTags::Melee | MinionTags::PlayerCharacter;

    stats->UpdateMinionGameStats_DamageDealt(&zombie, 12.5f);
    stats->UpdateMinionGameStats_DamageDealt(&zombie, 2.5f);
    stats->UpdateMinionGameStats_SummonAmount(&zombieUpgraded, 1);
    stats->UpdateMinionGameStats_DamageDealt(&overlord, 100.0f);
    stats->UpdateMinionGameStats_SummonAmount(&overlord, 1);
    stats->UpdateMinionGameStats_SummonAmount(nullptr, 1);

    // Entries are kept per unit type object, so the upgraded zombie has its own. The overlord and
    // the null unit added none.
    ASSERT_EQ(stats->minionGameStatDictionary.size(), 2u);
    EXPECT_EQ(stats->minionGameStatDictionary[0].first, &zombie);  // in order of first use
    EXPECT_FLOAT_EQ(stats->FindMinionGameStats(&zombie)->totalDamageDealt, 15.0f);
    EXPECT_EQ(stats->FindMinionGameStats(&zombieUpgraded)->totalSummoned, 1);
    EXPECT_EQ(stats->FindMinionGameStats(&overlord), nullptr);

    // Each field gets a value other than zero first, so that the reset has something to clear.
    stats->BattleDuration = 30;
    stats->TotalKills = 4;
    stats->EssenceGained = 10;
    stats->ResetGameStats();
    EXPECT_EQ(stats->BattleDuration, 0.0f);
    EXPECT_EQ(stats->TotalKills, 0);
    EXPECT_EQ(stats->EssenceGained, 0.0f);
    EXPECT_TRUE(stats->minionGameStatDictionary.empty());
}

// ---- scene loading ---------------------------------------------------------------------------

TEST(SceneLoader, ProgressCountsNinetyPerCentAsComplete) {
    // Progress is divided by 0.9, held between 0 and 1, and cut to a whole per cent: 0.5 / 0.9 =
    // 0.555 shows 55%, and 0.8999 shows 99%, not 100%.
    const std::pair<float, const char*> cases[] = {{0.0f, "SUMMONING 0%"},    {0.45f, "SUMMONING 50%"},
                                                   {0.5f, "SUMMONING 55%"},   {0.9f, "SUMMONING 100%"},
                                                   {1.0f, "SUMMONING 100%"},  {-0.2f, "SUMMONING 0%"},
                                                   {0.8999f, "SUMMONING 99%"}};
    for (const auto& [progress, text] : cases) EXPECT_EQ(game::SceneLoader::ProgressText(progress), text) << progress;
}

TEST(SceneLoader, ShowsThePageWaitsAndReportsEachFrame) {
    engine::World world(gametest::QuietWorld());
    engine::GameObject* page = world.CreateGameObject("LoadingPage");
    page->SetActive(false);
    auto* text = world.CreateGameObject("LoadingText")->AddComponent<engine::ui::Text>();
    auto* loader = world.CreateGameObject("SceneLoader")->AddComponent<game::SceneLoader>();
    loader->LoadingPage = page;
    loader->LoadingText = text;
    int steps = 0;
    // Reports 0.3, 0.6, 0.9 and then 1.2, and returns true on the fourth call to end the loading.
    // The last value is over 1 and must still read as 100%.
    loader->SetLoadStep([&](float& progress) {
        ++steps;
        progress = 0.3f * static_cast<float>(steps);
        return steps == 4;
    });
    loader->LoadGameScene();
    EXPECT_TRUE(page->activeSelf());
    EXPECT_EQ(steps, 0);
    world.Frame(0.05);
    EXPECT_EQ(steps, 0);  // the page gets 0.1 s to be drawn
    world.RunFrames(3, 0.05);
    EXPECT_GE(steps, 1);
    // The number of steps after the wait is left open. The text must match the latest one, for
    // example 66% after two steps.
    int seen = steps;
    EXPECT_EQ(text->text, game::SceneLoader::ProgressText(0.3f * static_cast<float>(seen)));
    // More frames than the load needs: the count staying at 4 shows that the step is not called
    // again once it has returned true.
    world.RunFrames(10, 0.05);
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(loader->finished());
    EXPECT_EQ(text->text, "SUMMONING 100%");
}

TEST(SceneLoader, WithoutALoadStepSaysSo) {
    engine::World world(gametest::QuietWorld());
    auto* loader = world.CreateGameObject("SceneLoader")->AddComponent<game::SceneLoader>();
    loader->LoadGameScene();
    EXPECT_FALSE(loader->loading());
    EXPECT_TRUE(world.log().Contains("nothing to load"));
}
