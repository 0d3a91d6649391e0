// The input script: its format, refused lines with their line numbers, and a whole interaction
// replayed headless on the shipped game scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/wightmoor/GameRunner.h"
#include "app/wightmoor/InputScript.h"
#include "app/wightmoor/Options.h"
#include "engine/io/DataFolder.h"
#include "engine/ui/Button.h"
#include "game/circles/SummoningCircle.h"
#include "game/flow/GameManager.h"
#include "game/necromancer/Player.h"
#include "game/units/Unit.h"
#include "tests/support/PngRead.h"
#include "tests/support/SceneOnScreen.h"

using wightmoor::InputStep;
using wightmoor::ParseInputScript;

namespace {

// Returns an existing, empty folder. The tag keeps the tests apart and the process id keeps
// parallel runs apart; clearing it first matters because a process id can come round again.
std::filesystem::path FreshDir(const std::string& tag) {
    auto dir = std::filesystem::temp_directory_path() / ("wightmoor-input-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

TEST(InputScript, ReadsEveryKindOfStep) {
    // The layout is uneven on purpose: a carriage return before a newline, leading and doubled
    // spaces, and trailing spaces after an object path all have to be tolerated.
    const auto parsed = ParseInputScript(
        "# a comment, then a blank line\n"
        "\n"
        "1 press scene 0 -12.5\r\n"
        "  3   drag screen 270 800\n"
        "3 release\n"
        "4 tap object Canvas/Player HUD/Bottom Bar/Summon Circle  \n"
        "9 back\n"
        "9 screenshot shots/after back.png\n",
        "s.txt");
    ASSERT_EQ(parsed.error, "");
    const std::vector<InputStep>& s = parsed.script.steps;
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[0].frame, 1);
    EXPECT_EQ(s[0].line, 3);
    EXPECT_EQ(s[0].action, InputStep::Action::Press);
    EXPECT_EQ(s[0].where, InputStep::Where::Scene);
    EXPECT_FLOAT_EQ(s[0].point.y, -12.5f);
    EXPECT_EQ(s[1].where, InputStep::Where::Screen);
    EXPECT_FLOAT_EQ(s[1].point.x, 270.0f);
    EXPECT_EQ(s[2].action, InputStep::Action::Release);
    // A release is written without a place, and the parser marks that as Here instead of leaving a
    // scene or screen point.
    EXPECT_EQ(s[2].where, InputStep::Where::Here);
    EXPECT_EQ(s[3].where, InputStep::Where::Object);
    EXPECT_EQ(s[3].text, "Canvas/Player HUD/Bottom Bar/Summon Circle");  // spaces kept, the end trimmed
    EXPECT_EQ(s[4].action, InputStep::Action::Back);
    EXPECT_EQ(s[5].text, "shots/after back.png");
    EXPECT_TRUE(parsed.script.hasScreenshots());
    EXPECT_EQ(parsed.script.lastFrame(), 9);
    // A tap or a back press lets go on the next frame, which the run still plays.
    EXPECT_EQ(ParseInputScript("5 tap scene 0 0\n", "t").script.lastFrame(), 6);
    // With no steps the last frame is 0, so a loop counting from frame 1 up to it runs no frames.
    EXPECT_EQ(ParseInputScript("", "t").script.lastFrame(), 0);
}

TEST(InputScript, ABadLineIsRefusedWithItsLineNumber) {
    struct Case {
        // A std::string and not a character pointer, so that the case with a zero byte keeps the
        // text behind that byte.
        std::string text;
        const char* error;
    };
    // Each message starts with the name passed as the second argument and the line at fault. The
    // frame cases sit just outside both ends of the range, 0 and 10000001. The number 1e40 is well
    // formed but exceeds the largest float, about 3.4e38, and is refused like nan. In the last
    // case the explicit length of 14 carries the string past its zero byte, up to the final k.
    const Case cases[] = {
        {"# ok\nx press scene 0 0\n", "s:2: the frame must be a whole number from 1 to 10000000, not 'x'"},
        {"0 back\n", "s:1: the frame must be a whole number from 1 to 10000000, not '0'"},
        {"10000001 back\n", "s:1: the frame must be a whole number from 1 to 10000000, not '10000001'"},
        {"-3 back\n", "s:1: the frame must be a whole number from 1 to 10000000, not '-3'"},
        {"4\n", "s:1: frame 4 has no action (press, drag, release, tap, back, screenshot)"},
        {"4 jump\n", "s:1: unknown action 'jump' (press, drag, release, tap, back, screenshot)"},
        {"4 press\n", "s:1: press needs a place: scene X Y, screen X Y or object PATH"},
        {"4 drag world 1 2\n", "s:1: unknown place 'world': scene X Y, screen X Y or object PATH"},
        {"4 tap scene 1\n", "s:1: scene needs two numbers, X and Y"},
        {"4 tap scene 1 two\n", "s:1: 'two' is not a number"},
        {"4 tap screen nan 2\n", "s:1: 'nan' is not a number"},
        {"4 tap screen 1e40 2\n", "s:1: '1e40' is not a number"},
        {"4 tap scene 1 2 3\n", "s:1: unexpected '3' after the place"},
        {"4 tap object   \n", "s:1: object needs the path of an object in the scene"},
        {"4 back now\n", "s:1: unexpected 'now' after back"},
        {"4 screenshot\n", "s:1: screenshot needs a file name"},
        {"9 back\n5 back\n", "s:2: frame 5 comes after frame 9: steps go in frame order"},
        {std::string("4 back\n5 ba\0ck\n", 14), "s:2: the line holds a zero byte; an input script is text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseInputScript(c.text, "s");
        EXPECT_EQ(parsed.error, c.error);
        // One bad line discards the whole script: in the case with frames 9 and 5, the valid first
        // step is dropped too.
        EXPECT_TRUE(parsed.script.steps.empty());
    }
}

TEST(InputScript, TheGameRefusesABadScriptBeforeItStarts) {
    const auto dir = FreshDir("refused");
    const std::string bad = (dir / "bad.txt").string();
    std::ofstream(bad) << "10 tap scene 0 0\n11 hold scene 0 0\n";
    struct Case {
        std::string input;
        std::string message;
    };
    const Case cases[] = {
        {bad, "wightmoor: input " + bad + ":2: unknown action 'hold'"},
        {(dir / "missing.txt").string(), "wightmoor: input " + (dir / "missing.txt").string() + ": cannot be read"},
    };
    for (const Case& c : cases) {
        wightmoor::Options o;
        o.headless = true;
        o.scene = "battle";
        o.contentDir = WIGHTMOOR_SOURCE_DIR "/content";
        o.dataDir = dir.string();
        o.input = c.input;
        std::ostringstream out, err;
        // An unusable script gives exit code 2, unlike the 1 returned when a step is skipped
        // during play.
        EXPECT_EQ(wightmoor::RunGame(o, out, err), 2);
        // rfind with position 0 can match at the start alone, so this is a prefix test; the
        // message may go on, for instance with the list of known actions.
        EXPECT_EQ(err.str().rfind(c.message, 0), 0u) << err.str();
        EXPECT_EQ(out.str(), "");
    }
    // The parser objects to the missing --headless, and not to the bad script the option names.
    EXPECT_EQ(wightmoor::ParseOptions({"--input", bad}).error, "--input plays into the headless game: add --headless");
}

TEST(InputScript, AnObjectNotThereIsSkippedWithAMessageAndTheRunGoesOn) {
    const auto dir = FreshDir("skipped");
    const std::string script = (dir / "s.txt").string();
    const std::string shot = (dir / "end.png").string();
    std::ofstream(script) << "3 tap object Canvas/No Such Button\n20 screenshot " << shot << "\n";
    wightmoor::Options o;
    o.headless = true;
    o.scene = "battle";
    o.contentDir = WIGHTMOOR_SOURCE_DIR "/content";
    o.dataDir = dir.string();
    o.input = script;
    std::ostringstream out, err;
    // A skipped step does not stop the run, but it still turns the exit code into 1.
    EXPECT_EQ(wightmoor::RunGame(o, out, err), 1);
    EXPECT_NE(err.str().find(script + ":1: no object 'Canvas/No Such Button' in the scene; step skipped"), std::string::npos)
        << err.str();
    // The step count includes the skipped tap, and the 20 frames come from the screenshot step, as
    // no frame count is set in the options.
    EXPECT_NE(out.str().find("input: " + script + ", 2 steps, 20 scene frames, 1 pictures"), std::string::npos) << out.str();
    EXPECT_TRUE(testsupport::ReadPng(shot).has_value());
}

// A new player's whole first interaction, replayed from a script: past the intro, whose end
// starts the first battle with the first necromancer, the ghost's welcome tapped through, a
// circle bought, dragged off the necromancer's spot onto the tutorial's marker, edit mode left
// by the spot, and the circle's first summon.
TEST(InputScript, AWholeInteractionReplaysHeadless) {
    const auto dir = FreshDir("whole");
    // An empty data folder means no earlier save is found, which is what makes this a new player.
    engine::io::SetPersistentDataPath(dir.string());
    const std::string shot = (dir / "summon.png").string();
    // Frames are sixtieths of a second, so the tap at 520 falls about 8.7 seconds in, and the gap
    // from 820 to 1320 leaves some 8.3 seconds for the summon. The drag moves in steps on
    // successive frames, and the release, having no place of its own, drops the circle at the last
    // one, -16.2. Changing the pace of the intro or the tutorial means retiming these lines.
    const std::string text =
        "2 tap object Canvas/Intro/Skip\n"
        "520 tap object Canvas/Tutorial/Ghost\n"
        "660 tap object Canvas/Player HUD/Bottom Bar/Summon Circle\n"
        "740 press scene 0 -12.5\n"
        "741 drag scene 0 -13.5\n"
        "742 drag scene 0 -15\n"
        "743 drag scene 0 -16.2\n"
        "744 release\n"
        "820 tap object Battlefield/Edit Mode Click Area\n"
        "1320 screenshot " + shot + "\n";
    const auto parsed = ParseInputScript(text, "whole.txt");
    ASSERT_EQ(parsed.error, "");
    {
        // The fixed seed and the constant frame time below keep the replay in step with the
        // script's frame numbers. The enclosing block destroys the game before the data path is
        // changed again.
        testsupport::SceneOnScreen game("scenes/game", {.seed = 5, .logEcho = false});
        int summons = 0;
        wightmoor::InputScriptPlayer player(parsed.script);
        for (int frame = 1; frame <= parsed.script.lastFrame(); ++frame) {
            // The order matters: input for a frame goes in before the world plays it, and a
            // screenshot is taken from the image afterwards.
            player.BeforeFrame(game.world, frame);
            game.world.Frame(1.0 / 60.0);
            player.AfterFrame(frame, &game.screen.image());
            // By now the Skip tap of frame 2 has taken effect, and the circle is not bought until
            // frame 660, so the listener is in place before any summon it has to count.
            if (frame == 10) {
                ASSERT_EQ(game::GameManager::Instance->GetGameState(), game::GameState::GameStart);
                EXPECT_FALSE(game::Player::Instance->SummonCircleButton->interactable);  // until the ghost says so
                game::Player::Instance->OnSummon.AddListener([&](const std::vector<game::Unit*>& units) {
                    // An event with an empty unit list is not counted as a summon.
                    summons += units.empty() ? 0 : 1;
                });
            }
        }
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(player.problems().empty()) << player.problems().front();
        EXPECT_EQ(player.unplayed(), 0u);
        game::Player* necromancer = game::Player::Instance.get();
        // An ASSERT, because the next line takes the front of this list.
        ASSERT_EQ(necromancer->activeCircleList().size(), 1u);
        const game::SummoningCircle* circle = necromancer->activeCircleList().front();
        EXPECT_EQ(circle->GetPlacementType(), game::PlacementType::Valid);
        EXPECT_TRUE(circle->hasBeenPlaced);
        EXPECT_NEAR(circle->position2D().y, -16.2f, 0.05f);  // where the finger let go
        EXPECT_FALSE(necromancer->isEditMode());
        EXPECT_GE(summons, 1);
        EXPECT_NE(necromancer->GetOverlord(), nullptr);
    }
    EXPECT_TRUE(testsupport::ReadPng(shot).has_value());
    engine::io::SetPersistentDataPath("");
}
