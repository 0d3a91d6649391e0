/*
 * Runs skirmishes between two given armies and checks what the game reports about them. The
 * headless tests build their options through the real command-line parser with a fixed seed, call
 * RunGame in-process and search the captured text for the winner, the survivors, the profile or an
 * error. The last test launches the built game under Xvfb and judges its screenshot by exact
 * colours.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/wightmoor/GameRunner.h"
#include "app/wightmoor/Options.h"
#include "tests/support/PngRead.h"
#include "tests/support/XvfbRun.h"

namespace {

// Armies are written as unit id, equals sign and count, as in "peasant_mob=2". A parse error fails
// the test but the options are still returned, so the caller's own checks run as well.
wightmoor::Options SkirmishOptions(const std::string& player, const std::string& enemy) {
    auto parsed = wightmoor::ParseOptions({"--headless", "--skirmish", "--player", player, "--enemy", enemy, "--seed", "4",
                                           "--content", std::string(WIGHTMOOR_SOURCE_DIR) + "/content"});
    EXPECT_EQ(parsed.error, "");
    return parsed.options;
}

TEST(SkirmishRun, HeadlessItFightsToTheEndAndPrintsTheReport) {
    std::ostringstream out, err;
    EXPECT_EQ(wightmoor::RunGame(SkirmishOptions("bone_colossus=3", "peasant_mob=2"), out, err), 0) << err.str();
    // Searching backwards from position 0 can match only at the very start, so this demands that
    // the report opens with the winner.
    EXPECT_EQ(out.str().rfind("winner: player\n", 0), 0u) << out.str();
    // All three colossi survive and both mobs fall. This rests on the seed and the units' shipped
    // numbers, so rebalancing them can change it.
    EXPECT_NE(out.str().find("survivors: player 3, enemy 0\n"), std::string::npos) << out.str();
}

TEST(SkirmishRun, WithProfileTheReportIsFollowedByTheFramesCost) {
    wightmoor::Options o = SkirmishOptions("bone_colossus=3", "peasant_mob=2");
    o.profile = true;
    std::ostringstream out, err;
    EXPECT_EQ(wightmoor::RunGame(o, out, err), 0) << err.str();
    const std::string text = out.str();
    // The leading line break ties the match to the start of a line that follows other output.
    size_t profile = text.find("\nprofile: ");
    ASSERT_NE(profile, std::string::npos) << text;
    // A missing winner line fails here too, because npos is larger than any position.
    EXPECT_LT(text.find("winner: player\n"), profile);
    for (const char* phase : {"frame", "fixed_update", "fixed_step", "update", "render", "free"}) {
        // The search starts at the profile. Both quotes around the name are part of it, so
        // "update" is not satisfied by "fixed_update", nor "fixed_step" by
        // "fixed_step/SteeringSystem".
        EXPECT_NE(text.find("{\"phase\": \"" + std::string(phase) + "\", \"calls\": ", profile), std::string::npos)
            << phase << "\n" << text;
    }
    // The battle's work shows per system: the steering moves the armies in every fixed step.
    EXPECT_NE(text.find("{\"phase\": \"fixed_step/SteeringSystem\""), std::string::npos) << text;
}

// The id gets through the option parser, whose error the helper expects to be empty; it is RunGame
// that refuses it, before printing anything to the normal output.
TEST(SkirmishRun, AnUnknownUnitIdExitsWithTwo) {
    std::ostringstream out, err;
    EXPECT_EQ(wightmoor::RunGame(SkirmishOptions("wyvern=3", "peasant_mob=2"), out, err), 2);
    EXPECT_NE(err.str().find("unknown unit id \"wyvern\" in --player"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
}

// Pixels of exactly one colour: the bar's two shares are flat fills.
bool Has(const engine::Image& img, uint8_t r, uint8_t g, uint8_t b, int atLeast) {
    int n = 0;
    for (const engine::Pixel& p : img.pixels) n += p.r == r && p.g == g && p.b == b ? 1 : 0;
    return n >= atLeast;
}

TEST(SkirmishRun, TheWindowShowsTheBattleUnderXvfb) {
    if (!testsupport::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const auto dir = std::filesystem::temp_directory_path() / "wightmoor-skirmish-window";
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "skirmish.png").string();
    // An old picture would satisfy the checks below even if this run saved none.
    std::filesystem::remove(shot);
    const auto [rc, output] = testsupport::RunGameUnderXvfb(
        WIGHTMOOR_GAME_BINARY,
        "--skirmish --player shambler=10,bone_archer=6 --enemy spearman=10,archer=6 --frames 90 --screenshot '" + shot +
            "' --content '" WIGHTMOOR_SOURCE_DIR "/content'",
        (dir / "out.txt").string());
    ASSERT_EQ(rc, 0) << output;
    EXPECT_NE(output.find("window: x11"), std::string::npos) << output;
    auto img = testsupport::ReadPng(shot);
    ASSERT_TRUE(img.has_value()) << output;
    // After 90 frames both armies must still hold a visible share of the bar: at least 2000 pixels
    // of each colour, with no tolerance.
    EXPECT_TRUE(Has(*img, 0xB3, 0x26, 0x3A, 2000)) << "the enemy's share of the bar";
    EXPECT_TRUE(Has(*img, 0x6F, 0xD3, 0x5A, 2000)) << "the player's share of the bar";
}

}  // namespace
