// Whole battles of the shipped game, headless, played by the simulator's necromancer: the first
// battle from its start to its end, and a seed that gives the same battle twice.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/core/World.h"
#include "game/flow/GameManager.h"
#include "game/skirmish/BattleSim.h"
#include "game/waves/WaveManager.h"
#include "tests/support/QuietWorld.h"
#include "tests/support/ShippedContent.h"

namespace {

struct Battle {
    engine::World world;
    game::BattleSim sim;
    explicit Battle(uint64_t seed) : world(testsupport::QuietWorld(seed)), sim(world, Settle(world)) {}
    ~Battle() { world.ResetScene(); }
    static const engine::AssetDatabase& Settle(engine::World& w) {
        testsupport::ShippedContent().settings().ApplyTo(w);
        return testsupport::ShippedContent();
    }
};

TEST(WholeBattle, TheFirstBattleRunsFromItsStartToAWinOrALossWithinItsTime) {
    Battle b(1);
    ASSERT_EQ(b.sim.problem(), "");
    game::BattleSetup setup;
    setup.wanted = 0;
    setup.timeLimit = 900;
    b.sim.Start(setup);
    EXPECT_EQ(b.sim.waves()->currBattleData()->id(), "battles/wanted_00");
    const game::BattleResult r = b.sim.Run();
    ASSERT_NE(r.fight.winner, "draw") << "still fighting after " << r.fight.battleTime << " s";
    EXPECT_LT(r.fight.battleTime, setup.timeLimit);
    const game::GameState end = b.sim.gameManager()->GetGameState();
    EXPECT_EQ(end, r.fight.winner == "player" ? game::GameState::GameEndWin : game::GameState::GameEndLose);
    EXPECT_EQ(r.wavesStarted, r.waves);  // every wave came
    EXPECT_GT(r.formations, 0);
    if (r.fight.winner == "player") {
        EXPECT_EQ(r.bossHealth, 0.0);
    }
    EXPECT_FALSE(b.sim.waves()->isWaveInit);  // the timeline stopped with the battle
}

// The report without its timing figures, which are the only ones that may differ.
std::string WithoutTiming(const std::string& json) {
    return std::regex_replace(json, std::regex(R"re("(speed|wall_seconds)":[0-9.e+-]+)re"), "");
}

TEST(WholeBattle, TheSameSeedGivesTheSameBattle) {
    game::BattleSetup setup;
    setup.wanted = 3;
    setup.timeLimit = 45;
    std::string first;
    for (int run = 0; run < 2; ++run) {
        Battle b(42);
        b.sim.Start(setup);
        const std::string json = game::FormatBattleJson(b.sim.Run());
        if (run == 0) first = json;
        else EXPECT_EQ(WithoutTiming(json), WithoutTiming(first));
    }
    EXPECT_NE(first.find("\"winner\":\"draw\""), std::string::npos) << first;  // out of time
    EXPECT_NE(first.find("\"waves_started\":1"), std::string::npos) << first;
}

}  // namespace

namespace {

// The first minute of a battle played by each of the bot's strategies.
game::BattleResult FirstMinute(const std::string& strategy) {
    Battle b(5);
    game::BattleSetup setup;
    setup.wanted = 3;
    setup.timeLimit = 60;
    setup.strategy = strategy;
    b.sim.Start(setup);
    return b.sim.Run();
}

}  // namespace

TEST(WholeBattle, EachStrategySpendsItsOwnWay) {
    const game::BattleResult greedy = FirstMinute("greedy");
    const game::BattleResult level = FirstMinute("level");
    const game::BattleResult random = FirstMinute("random");
    // Circles first against levels first: more circles on the board, or more levels.
    EXPECT_GT(greedy.circles, level.circles);
    EXPECT_GT(level.level, greedy.level);
    EXPECT_EQ(level.mutations.size(), static_cast<size_t>(level.level));  // every offer answered
    for (const game::BattleResult* r : {&greedy, &level, &random}) {
        EXPECT_GT(r->circles, 0);
        EXPECT_GT(r->summoned, 0);
    }
    // The empty strategy is greedy's.
    EXPECT_EQ(WithoutTiming(game::FormatBattleJson(FirstMinute(""))), WithoutTiming(game::FormatBattleJson(greedy)));
}
