/*
 * Feeds argument lists to ParseOptions and checks what comes back: an error text, empty when the
 * arguments are accepted, and the options filled from them. The tests move from single flags and
 * defaults to the armies of a skirmish, then to values and combinations that must be refused.
 * Errors are compared whole, so rewording a message in the parser means changing it here as well.
 */
#include <gtest/gtest.h>

#include "app/wightmoor/Options.h"

using wightmoor::ParseOptions;

TEST(Options, ParsesTheCommandLine) {
    auto ok = ParseOptions({"--headless", "--frames", "30", "--screenshot", "a.png", "--scene", "showcase",
                            "--data-dir", "/tmp/save", "--seed", "42", "--fps-cap", "30", "--no-vsync", "--content", "/opt/c",
                            "--profile"});
    ASSERT_EQ(ok.error, "");
    EXPECT_TRUE(ok.options.headless);
    EXPECT_EQ(ok.options.frames, 30);
    EXPECT_EQ(ok.options.screenshot, "a.png");
    EXPECT_EQ(ok.options.scene, "showcase");
    EXPECT_EQ(ok.options.dataDir, "/tmp/save");
    EXPECT_EQ(ok.options.contentDir, "/opt/c");
    EXPECT_EQ(ok.options.seed, 42u);
    EXPECT_EQ(ok.options.fpsCap, 30);
    EXPECT_FALSE(ok.options.vsync);
    EXPECT_TRUE(ok.options.profile);
    auto none = ParseOptions({});
    EXPECT_EQ(none.error, "");
    // Unset is a state of its own and not a zero, which --frames would refuse anyway.
    EXPECT_FALSE(none.options.frames.has_value());
    EXPECT_EQ(none.options.scene, "");  // the game, through its loading page
    EXPECT_EQ(none.options.contentDir, "content");
    EXPECT_FALSE(none.options.profile);
    EXPECT_TRUE(ParseOptions({"--help"}).options.help);

    struct Bad {
        std::vector<std::string> args;
        const char* error;
    };
    // A number has to fill its whole argument, so 12x is not read as 12, and -1 is refused instead
    // of wrapping round to a huge unsigned seed.
    const std::vector<Bad> bad = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number of at least 1, not '0'"},
        {{"--frames", "12x"}, "--frames needs a whole number of at least 1, not '12x'"},
        {{"--seed", "-1"}, "--seed needs a whole number, not '-1'"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--content"}, "--content needs a value"},
    };
    for (const Bad& b : bad) EXPECT_EQ(ParseOptions(b.args).error, b.error);
}

TEST(Options, ASkirmishTakesTheArmiesTheSeedAndTheTimeLimit) {
    auto ok = ParseOptions({"--skirmish", "--player", "shambler=3,bone_archer=2", "--enemy", "spearman=4", "--seed", "8",
                            "--time-limit", "60"});
    ASSERT_EQ(ok.error, "");
    EXPECT_TRUE(ok.options.skirmish);
    // Checked with ASSERT because the next line indexes the second entry. Entries keep the order
    // of the command line, so bone_archer is at index 1.
    ASSERT_EQ(ok.options.skirmishSetup.player.size(), 2u);
    EXPECT_EQ(ok.options.skirmishSetup.player[1].id, "bone_archer");
    EXPECT_EQ(ok.options.skirmishSetup.enemy[0].count, 4);
    EXPECT_EQ(ok.options.skirmishSetup.seed, 8u);
    EXPECT_FLOAT_EQ(ok.options.skirmishSetup.timeLimit, 60);
    EXPECT_EQ(ParseOptions({"--player", "shambler=3"}).error, "--player belongs to --skirmish");
    EXPECT_EQ(ParseOptions({"--skirmish", "--player", "shambler=3"}).error, "--enemy ID=COUNT,... is required");
    // The enemy side is valid here, which leaves the zero count as the only thing to report.
    EXPECT_EQ(ParseOptions({"--skirmish", "--player", "shambler=0", "--enemy", "archer=1"}).error,
              "--player: the count of shambler is 0: it must be from 1 to 5000");
}

TEST(Options, EmptyNamesMixedModesAndLooseNumbersAreRefused) {
    struct Bad {
        std::vector<std::string> args;
        const char* error;
    };
    const std::vector<std::string> armies = {"--player", "shambler=3", "--enemy", "spearman=2"};
    // Puts the extra arguments behind a complete, valid skirmish, so an error can only come from
    // them. A --player or --enemy among them is therefore the second of its kind.
    auto skirmish = [&](std::vector<std::string> more) {
        std::vector<std::string> args = {"--skirmish"};
        args.insert(args.end(), armies.begin(), armies.end());
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // The limit of 5000 applies to the sum of a side: 3000 and 3000 of one unit each pass alone
    // but make 6000, and 2500 with 2501 is one too many. The refused seed is 2 to the power 64,
    // one above the largest 64-bit value. Hexadecimal is refused for the time limit although some
    // number parsers would read 0x10 as 16.
    const std::vector<Bad> bad = {
        {{"--scene", ""}, "--scene needs a scene id, not ''"},
        {{"--screenshot", ""}, "--screenshot needs a file name, not ''"},
        {skirmish({"--scene", "showcase"}), "--scene cannot be used with --skirmish"},
        {skirmish({"--time-limit", "0x10"}),
         "--time-limit needs a number of seconds above 0 and at most 86400, not \"0x10\""},
        {skirmish({"--player", "bone_archer=1"}), "--player is given twice"},
        {skirmish({"--enemy", "archer=1"}), "--enemy is given twice"},
        {{"--skirmish", "--player", "shambler=3000,shambler=3000", "--enemy", "spearman=2"},
         "--player: the army is 6000 units: a side fields from 1 to 5000"},
        {{"--skirmish", "--player", "shambler=2500,bone_archer=2501", "--enemy", "spearman=2"},
         "--player: the army is 5001 units: a side fields from 1 to 5000"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number, not '18446744073709551616'"},
        {{"--headless=no"}, "--headless takes no value"},
    };
    for (const Bad& b : bad) EXPECT_EQ(ParseOptions(b.args).error, b.error);
    // The whole range of a seed, as the simulator takes it.
    auto top = ParseOptions(skirmish({"--seed", "18446744073709551615", "--time-limit", "1e2"}));
    ASSERT_EQ(top.error, "");
    // The largest unsigned 64-bit value must arrive exactly, which a detour through a double would
    // not allow. The time limit beside it shows that exponent notation is accepted, 1e2 being 100.
    EXPECT_EQ(top.options.skirmishSetup.seed, 18446744073709551615u);
    EXPECT_FLOAT_EQ(top.options.skirmishSetup.timeLimit, 100);
    auto full = ParseOptions(skirmish({"--player", "shambler=5000"}));
    // An army of 5000 is within the limit, so the repeated option is what gets reported.
    EXPECT_EQ(full.error, "--player is given twice");
    // Exactly 5000 across two kinds of unit is accepted, the counterpart of the refused 5001
    // above.
    EXPECT_EQ(ParseOptions({"--skirmish", "--player", "shambler=2500,bone_archer=2500", "--enemy", "spearman=2"}).error,
              "");
}
