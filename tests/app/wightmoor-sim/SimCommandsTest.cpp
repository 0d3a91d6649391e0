/*
 * Drives the simulator's command line in-process against the content of the source tree and checks
 * exit codes, messages and reports. A helper puts the content folder in front of the arguments and
 * collects both streams as text. Refused arguments must give code 2, a reason on the error stream
 * and nothing on the output. The skirmish and battle tests fix seeds or short time limits, then
 * look for parts of the text report and for keys of the one-line JSON object, so they rely on the
 * units, battles and necromancers in that content.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/wightmoor-sim/SimCommands.h"
#include "engine/io/Json.h"

namespace {

struct SimRun {
    int code;
    std::string out, err;
};

// Takes the arguments by value because it inserts the content option before them. The option comes
// ahead of the command name, so even a case with no arguments reaches RunSim with two, and must
// still be answered with the usage.
SimRun Sim(std::vector<std::string> args) {
    args.insert(args.begin(), {"--content", std::string(WIGHTMOOR_SOURCE_DIR) + "/content"});
    std::ostringstream out, err;
    int code = wightmoor_sim::RunSim(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(SimCommands, UnitsListsEveryTypeWithItsSideFromTheTemplate) {
    SimRun r = Sim({"units"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("bone_archer\tplayer\tBone Archer\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("crossbowman\tenemy\tCrossbowman\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST(SimCommands, WrongIdsCountsAndArgumentsExitWithTwoAndSayWhy) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Several cases sit right at a limit. 18446744073709551616 is 2^64, one more than a 64-bit
    // seed can hold. The two groups of 3000 shamblers are each below 5000, but their sum of 6000
    // is refused, so the limit holds for the whole side and not for a single entry. A unit known
    // to the content is still refused on the wrong side.
    const std::vector<Case> cases = {
        {{"skirmish", "--player", "ghost=3", "--enemy", "archer=1"}, "unknown unit id \"ghost\" in --player"},
        {{"skirmish", "--player", "shambler=0", "--enemy", "archer=1"}, "--player: the count of shambler is 0"},
        {{"skirmish", "--player", "shambler=2"}, "--enemy ID=COUNT,... is required"},
        {{"skirmish", "--player", "shambler=2", "--enemy", "archer=1", "--seed", "x"}, "--seed needs"},
        {{"skirmish", "--player", "shambler=2", "--enemy", "archer=1", "--time-limit", "-4"}, "--time-limit needs"},
        {{"skirmish", "--player", "shambler=2", "--enemy", "archer=1", "--fast"}, "unknown argument \"--fast\""},
        {{"fight"}, "unknown command \"fight\""},
        {{}, "usage:"},
        {{"skirmish", "--player", "shambler=3000,shambler=3000", "--enemy", "archer=1"},
         "--player: the army is 6000 units: a side fields from 1 to 5000"},
        {{"skirmish", "--player", "shambler=2", "--player", "cinder=1", "--enemy", "archer=1"}, "--player is given twice"},
        {{"skirmish", "--player", "shambler=2", "--enemy", "archer=1", "--enemy", "spearman=1"}, "--enemy is given twice"},
        {{"skirmish", "--player", "spearman=3", "--enemy", "archer=1"},
         "\"spearman\" is an enemy unit type: it cannot fight under --player (see: units)"},
        {{"skirmish", "--player", "shambler=3", "--enemy", "bone_archer=1"},
         "\"bone_archer\" is a player unit type: it cannot fight under --enemy (see: units)"},
        {{"skirmish", "--player", "shambler=2", "--enemy", "archer=1", "--time-limit", "0x10"}, "--time-limit needs"},
        {{"skirmish", "--player", "shambler=2", "--enemy", "archer=1", "--seed", "18446744073709551616"},
         "--seed needs a whole number, not '18446744073709551616'"},
        {{"battle"}, "--wanted L is required"},
        {{"battle", "--wanted", "-1"}, "--wanted needs a whole number from 0 to 1000, not '-1'"},
        {{"battle", "--wanted", "three"}, "--wanted needs a whole number"},
        {{"battle", "--wanted", "2", "--wanted", "3"}, "--wanted is given twice"},
        {{"battle", "--wanted", "2", "--crisis", "1001"}, "--crisis needs a whole number from 0 to 1000"},
        {{"battle", "--wanted", "2", "--time-limit", "0"}, "--time-limit needs"},
        {{"battle", "--wanted", "2", "--player", "shambler=3"}, "unknown argument \"--player\""},
        {{"battle", "--wanted", "2", "--necromancer", "nobody"}, "no necromancer 'nobody' (the content has: "},
        {{"battle", "--wanted", "2", "--necromancer", "ash", "--necromancer", "sable"}, "--necromancer is given twice"},
    };
    for (const Case& c : cases) {
        SimRun r = Sim(c.args);
        EXPECT_EQ(r.code, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // A refused command leaves the output stream empty, so a script reading reports from it
        // never receives half a report or a message in its place.
        EXPECT_EQ(r.out, "");
    }
}

TEST(SimCommands, TheReasonComesBeforeTheUsage) {
    // The first list names its type so that the loop can deduce the element type; the other lists,
    // the empty one included, are then converted to it.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"skirmish", "--player", "shambler=2"}, {"fight"}, {}, {"units", "extra"}}) {
        SimRun r = Sim(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err.rfind("wightmoor-sim: ", 0), 0u) << r.err;
    }
}

TEST(SimCommands, TheWholeRangeOfSeedsIsTaken) {
    // As the game takes them: any whole number a 64-bit seed holds.
    SimRun r = Sim({"skirmish", "--player", "shambler=1", "--enemy", "archer=1", "--seed", "18446744073709551615",
                    "--time-limit", "0.1"});
    EXPECT_EQ(r.code, 0) << r.err;
    // A tenth of a second is too short for either side to be wiped out, so the outcome is a draw
    // whatever the seed does. The test is about the seed being accepted, not about the fight.
    EXPECT_EQ(r.out.rfind("winner: draw\n", 0), 0u) << r.out;
}

TEST(SimCommands, ASkirmishPrintsTheReportAndOneJsonObject) {
    // No time limit is given, so the fight has to end by itself with the three peasant mobs dead.
    // The fixed seed lets the JSON run below expect the same winner and survivors as the text run.
    // A change to the balance of these two units can break the expected numbers.
    const std::vector<std::string> battle = {"skirmish", "--player", "bone_colossus=4", "--enemy", "peasant_mob=3",
                                             "--seed", "9"};
    SimRun text = Sim(battle);
    EXPECT_EQ(text.code, 0) << text.err;
    EXPECT_EQ(text.out.rfind("winner: player\n", 0), 0u) << text.out;
    EXPECT_NE(text.out.find("survivors: player 4, enemy 0\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("speed: "), std::string::npos);
    std::vector<std::string> json = battle;
    json.push_back("--json");
    SimRun j = Sim(json);
    EXPECT_EQ(j.code, 0);
    EXPECT_EQ(j.out.front(), '{');
    // The first newline found is also the last character, which proves that there is exactly one
    // and that it ends the object.
    EXPECT_EQ(j.out.find('\n'), j.out.size() - 1);  // one line
    for (const char* key : {"\"winner\":\"player\"", "\"survivors\":{\"player\":4,\"enemy\":0}", "\"battle_time\":",
                            "\"kills\":{", "\"damage\":{", "\"speed\":"}) {
        EXPECT_NE(j.out.find(key), std::string::npos) << key << " in " << j.out;
    }
}

TEST(SimCommands, ABattlePrintsTheSkirmishsKeysAndItsOwnInOneJsonObject) {
    // Wanted level 25 is fought with the battle asset wanted_20, while the report still gives 25
    // as the level asked for. The limit of 12 seconds ends the fight undecided, hence the draw and
    // a battle time of exactly 12.
    SimRun j = Sim({"battle", "--wanted", "25", "--crisis", "3", "--seed", "5", "--time-limit", "12", "--json"});
    EXPECT_EQ(j.code, 0) << j.err;
    EXPECT_EQ(j.out.front(), '{');
    EXPECT_EQ(j.out.find('\n'), j.out.size() - 1);  // one line
    for (const char* key : {"\"winner\":\"draw\"", "\"battle_time\":12", "\"kills\":{", "\"damage\":{",
                            "\"battle\":\"battles/wanted_20\"", "\"wanted\":25", "\"crisis\":3",
                            "\"boss\":\"boss_high_paladin\"", "\"boss_health\":", "\"waves_started\":",
                            "\"formations\":", "\"speed\":", "\"wall_seconds\":"}) {
        EXPECT_NE(j.out.find(key), std::string::npos) << key << " in " << j.out;
    }
    // A missing "peak_units" fails here too, since a failed search returns the largest possible
    // position, which is not below any other.
    EXPECT_LT(j.out.find("\"peak_units\""), j.out.find("\"speed\""));  // the timing comes last
    SimRun text = Sim({"battle", "--wanted", "1", "--time-limit", "5"});
    EXPECT_EQ(text.code, 0) << text.err;
    EXPECT_EQ(text.out.rfind("winner: draw\n", 0), 0u) << text.out;
    EXPECT_NE(text.out.find("battle: battles/wanted_01 (wanted level 1, crisis level 0)\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("boss: boss_reeve, health "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(", pinned\n"), std::string::npos) << text.out;  // five seconds in, it waits
}

TEST(SimCommands, ABattleOfANecromancerBringsItsPowerAndReportsTheMutationsTaken) {
    // The Oracle's power takes 15% of the boss's health at the start; level-ups are answered
    // at once, so the battle runs on through them.
    SimRun j = Sim({"battle", "--wanted", "1", "--necromancer", "ysolde", "--seed", "3", "--time-limit", "20", "--json"});
    EXPECT_EQ(j.code, 0) << j.err;
    std::optional<engine::json::Value> report = engine::json::Parse(j.out);
    ASSERT_TRUE(report.has_value()) << j.out;
    EXPECT_EQ(report->Find("necromancer")->asString(), "ysolde");
    const double max = report->Find("boss_max_health")->asNumber();
    EXPECT_GT(max, 0.0);
    // The tolerance is absolute, not a share of the health: with a maximum of 1000 the report must
    // show 850 give or take 0.05. Any further hit on the boss within the 20 seconds would break
    // this.
    EXPECT_NEAR(report->Find("boss_health")->asNumber(), 0.85 * max, 0.05);  // not released yet: untouched since
    EXPECT_GT(report->Find("level")->asNumber(), 0.0);
    // One mutation is taken for each level gained, so a report with level 3 must list three. The
    // check above that the level is over zero keeps this from passing on two empty counts.
    EXPECT_EQ(report->Find("mutations")->asArray().size(), static_cast<size_t>(report->Find("level")->asNumber()));
    // Each mutation's kind beside it, the families whose circles summoned, the power in play.
    ASSERT_EQ(report->Find("mutation_kinds")->asArray().size(), report->Find("mutations")->asArray().size());
    EXPECT_EQ(report->Find("mutation_kinds")->asArray()[0].asString().rfind("Mutation_", 0), 0u);
    EXPECT_TRUE(report->Find("families")->isObject());
    // This one is an ASSERT because the next check reads the first element, which an empty list
    // does not have.
    ASSERT_FALSE(report->Find("powers")->asArray().empty());
    EXPECT_EQ(report->Find("powers")->asArray()[0].asString(), "moons_verdict");
    // The necromancer may also be named by its full asset path; the report shortens it to the bare
    // id, so necromancers/sable comes back as sable.
    SimRun text = Sim({"battle", "--wanted", "1", "--necromancer", "necromancers/sable", "--time-limit", "10"});
    EXPECT_EQ(text.code, 0) << text.err;
    EXPECT_NE(text.out.find("necromancer: sable; mutations chosen "), std::string::npos) << text.out;
}

}  // namespace
