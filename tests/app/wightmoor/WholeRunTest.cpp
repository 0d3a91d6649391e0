// Whole runs of the shipped game played by the bot through the game's own runner, headless: a
// new player's first battle won and carried by the save into the next launch, a battle lost,
// the same seed giving the same run, a recording played back to the same outcome (on changed
// content too, said so), and damaged replays refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/wightmoor/GameRunner.h"
#include "app/wightmoor/Options.h"
#include "engine/io/File.h"
#include "game/bot/Replay.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder of the test's own, removed after.
struct Scratch {
    // The process id in the name keeps test processes running side by side out of each other's
    // folders.
    fs::path dir;
    explicit Scratch(const std::string& tag)
        : dir(fs::temp_directory_path() / ("wightmoor-wholerun-" + tag + "-" + std::to_string(::getpid()))) {
        // An ended process's id can be used again, so a folder left under the same name is emptied
        // first.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Scratch() {
        // The overload with an error code does not throw on a failed removal; an exception leaving
        // a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Gives a string rather than a path, so the result can stand directly in an argument list.
    std::string operator/(const std::string& name) const { return (dir / name).string(); }
};

// The starting code of -1 is none of the exit codes the tests expect (0, 1 and 2), so an unset
// outcome cannot look like a real one.
struct Outcome {
    int code = -1;
    std::string out, err;
};

// Puts the headless flag and the shipped content in front of the given arguments, then runs the
// game in this process. The arguments must parse: tests of refused options call ParseOptions
// directly, and a test needing another content folder builds its own list.
Outcome Play(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--headless", "--content", WIGHTMOOR_SOURCE_DIR "/content"};
    all.insert(all.end(), args.begin(), args.end());
    const wightmoor::ParsedOptions parsed = wightmoor::ParseOptions(all);
    EXPECT_EQ(parsed.error, "");
    std::ostringstream out, err;
    Outcome r;
    r.code = wightmoor::RunGame(parsed.options, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A save at the last wanted level and the highest crisis: the bot's champion falls within
// seconds of battle time.
void WriteHopelessSave(const std::string& dir) {
    // Opening a file for writing does not create its folder, so the folder has to exist first.
    fs::create_directories(dir);
    std::ofstream(dir + "/WightmoorSave") << R"({"WantedLevel": 20, "CrisisLevel": 15, "CrisisLevelDefeated": 14})";
}

// A file that cannot be read comes back as empty text, so the check that uses it fails on its
// contents instead of on an empty optional.
std::string Slurp(const std::string& path) { return engine::io::ReadTextFile(path).value_or(""); }

}  // namespace

TEST(WholeRun, ANewPlayerWinsTheFirstBattleAndTheSaveCarriesIt) {
    Scratch s("first");
    const Outcome first = Play({"--autoplay", "--seed", "3", "--data-dir", s / "save"});
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_TRUE(Has(first.out, "battle 1: begins, battles/wanted_00 at wanted level 0, mortis")) << first.out;
    EXPECT_TRUE(Has(first.out, "battle 1: won in ")) << first.out;
    // The save must have moved from wanted level 0 to 1 on disk; the second launch gets nothing
    // else from the first but this folder.
    EXPECT_TRUE(Has(Slurp(s / "save/WightmoorSave"), "\"WantedLevel\": 1")) << Slurp(s / "save/WightmoorSave");

    // The next launch reads it back: the bot's next battle is the next wanted level's.
    const Outcome next = Play({"--autoplay", "--seed", "3", "--data-dir", s / "save", "--frames", "240"});
    ASSERT_EQ(next.code, 0) << next.err;
    // Battles are numbered from 1 within a launch, so it is the wanted level that shows progress
    // was kept. 240 frames are enough for the battle to begin; it need not end.
    EXPECT_TRUE(Has(next.out, "battle 1: begins, battles/wanted_01 at wanted level 1")) << next.out;
}

TEST(WholeRun, TheSameSeedPlaysTheSameRunAndItsReplayEndsTheSame) {
    Scratch s("replay");
    std::vector<Outcome> runs;
    // Each run gets its own copy of the same starting save, because playing can change the save
    // and the second run would otherwise start from the first one's result.
    for (const char* name : {"a", "b"}) {
        WriteHopelessSave(s / (std::string("save-") + name));
        runs.push_back(Play({"--autoplay", "--strategy", "random", "--seed", "7", "--data-dir",
                             s / (std::string("save-") + name), "--record", s / (std::string(name) + ".replay")}));
        ASSERT_EQ(runs.back().code, 0) << runs.back().err;
    }
    // A battle lost, and the way back to the title page.
    EXPECT_TRUE(Has(runs[0].out, "battle 1: lost in ")) << runs[0].out;
    EXPECT_TRUE(Has(runs[0].out, "record: ")) << runs[0].out;
    // Compared up to "record: " because the two runs record to different files.
    EXPECT_EQ(runs[0].out.substr(0, runs[0].out.find("record: ")), runs[1].out.substr(0, runs[1].out.find("record: ")));
    // The recordings match byte for byte although their paths and save folders differ, so neither
    // may find its way into a replay.
    EXPECT_EQ(Slurp(s / "a.replay"), Slurp(s / "b.replay"));

    // Played back on a save folder of its own, the recording ends as it did.
    const Outcome replay = Play({"--replay", s / "a.replay"});
    EXPECT_EQ(replay.code, 0) << replay.err;
    EXPECT_TRUE(Has(replay.out, "replay: lost battles/wanted_20 in ")) << replay.out;
    EXPECT_TRUE(Has(replay.out, "replay: the same outcome as recorded")) << replay.out;
    // Nothing on the error stream when the content is unchanged; this is the counterpart of the
    // notice expected further down.
    EXPECT_EQ(replay.err, "");

    // On content changed since, it says so and still plays.
    const fs::path content = s.dir / "content";
    fs::copy(WIGHTMOOR_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    // Appended to a text file, so the battle data stays as it was while the content no longer
    // equals what was recorded.
    std::ofstream(content / "README.md", std::ios::app) << "\nA designer's note.\n";
    // Play would put the shipped content folder into the arguments, so this run is parsed and
    // started by hand.
    const wightmoor::ParsedOptions parsed =
        wightmoor::ParseOptions({"--headless", "--content", content.string(), "--replay", s / "a.replay"});
    ASSERT_EQ(parsed.error, "");
    std::ostringstream out, err;
    // Changed content earns a notice, not a failure: the exit code follows the outcome, which
    // still matches.
    EXPECT_EQ(wightmoor::RunGame(parsed.options, out, err), 0) << err.str();
    EXPECT_TRUE(Has(err.str(), "was recorded on other content")) << err.str();
    EXPECT_TRUE(Has(out.str(), "replay: the same outcome as recorded")) << out.str();
}

TEST(WholeRun, AReplayWhoseOutcomeDiffersSaysSo) {
    Scratch s("differs");
    WriteHopelessSave(s / "save");
    ASSERT_EQ(Play({"--autoplay", "--seed", "2", "--data-dir", s / "save", "--record", s / "run.replay"}).code, 0);
    std::string text = Slurp(s / "run.replay");
    // The needle stops after "lost" with no closing quote, because the recorded outcome goes on
    // with the battle and its time.
    const size_t lost = text.find("\"outcome\":\"lost");
    ASSERT_NE(lost, std::string::npos) << text;
    // 15 is the length of the needle: 9 for the quoted key, 1 for the colon, 1 for the opening
    // quote and 4 for "lost". Only the recorded result is altered; the actions still play out to a
    // loss.
    text.replace(lost, 15, "\"outcome\":\"won");
    std::ofstream(s / "run.replay", std::ios::trunc) << text;
    const Outcome r = Play({"--replay", s / "run.replay"});
    // Exit code 1 marks a replay that was played but ended differently; a replay that cannot be
    // read gives 2, as the next test shows.
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.out, "replay: NOT the outcome recorded (recorded: won battles/wanted_20")) << r.out;
}

TEST(WholeRun, ADamagedReplayIsAClearMessageAndExitCodeTwo) {
    Scratch s("damaged");
    // A valid first line, so that cases starting with HEADER get past it and fail on a later one.
    const std::string header =
        R"({"wightmoor_replay":1,"seed":"1","content":"x","frame_seconds":0.016666666666666666,"save":"","unlocks":""})";
    struct Case {
        const char* text;  // null: no file at all
        const char* says;
    };
    const std::vector<Case> cases = {
        {nullptr, "cannot be read"},
        {"", "empty: not a replay"},
        {"\x89PNG\r\n", ":1: not JSON"},
        {R"({"seed":"1"})", ":1: not a replay"},
        {R"({"wightmoor_replay":2,"seed":"1","content":"x","frame_seconds":0.02})", ":1: a replay of another version"},
        {R"({"wightmoor_replay":1,"seed":"-1","content":"x","frame_seconds":0.02})", "\"seed\" is not a whole number"},
        {R"({"wightmoor_replay":1,"seed":"1","content":"x","frame_seconds":0})", "\"frame_seconds\" is not between 0.001 and 1 second"},
        {"HEADER\n{\"frame\":9,\"step\":1,\"click\":\"Canvas\"}\n{\"frame\":3,\"step\":1,\"click\":\"Canvas\"}",
         ":3: frame 3 comes after frame 9"},
        {"HEADER\n{\"frame\":1,\"step\":0,\"event\":\"jump\",\"x\":1,\"y\":1}", ":2: unknown event 'jump'"},
        {"HEADER\n{\"frame\":1,\"step\":0,\"event\":\"key\",\"key\":9999,\"down\":true}", ":2: \"key\" is not a whole number"},
        {"HEADER\n{\"frame\":1,\"step\":0,\"event\":\"mouse_button\",\"button\":0,\"x\":\"a\",\"y\":1}", ":2: \"x\" is not a number"},
        {"HEADER\n{\"frame\":0,\"step\":0,\"click\":\"Canvas\"}", ":2: \"frame\" is not a whole number"},
        {"HEADER\n{\"end\":9000000000}", ":2: \"end\" is not a whole number from 0 to 5184000"},
        {"HEADER\n{\"end\":5}\n{\"frame\":6,\"step\":0,\"click\":\"Canvas\"}", ":3: lines after the end line"},
        {"HEADER\n[1, 2]", ":2: not a JSON object"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = s / ("bad-" + std::to_string(n++) + ".replay");
        // For null nothing is written, and since the scratch folder is fresh the path really has
        // no file.
        if (c.text != nullptr) {
            std::string text = c.text;
            // 6 is the length of "HEADER".
            if (text.starts_with("HEADER")) text.replace(0, 6, header);
            // Binary mode keeps the bytes as given, including the line ending in the PNG case.
            std::ofstream(path, std::ios::binary) << text;
        }
        const Outcome r = Play({"--replay", path});
        EXPECT_EQ(r.code, 2) << c.says;
        EXPECT_TRUE(Has(r.err, "wightmoor: replay " + path)) << r.err;
        EXPECT_TRUE(Has(r.err, c.says)) << c.says << " not in: " << r.err;
        // The replay is refused before the game prints anything to its normal output.
        EXPECT_EQ(r.out, "");
    }
}

TEST(WholeRun, EveryKindOfActionReadsBackAsItWasWritten) {
    game::Replay r;
    // The largest 64-bit value. A JSON number read as a double would lose its last digits; the
    // header carries the seed as text, as the damaged cases show.
    r.seed = 18446744073709551615u;
    r.content = "0123456789abcdef";
    // Quotes and a line break inside the save test the escaping, since a replay holds one record
    // per line.
    r.save = "{\"WantedLevel\": 3}\n";
    using T = engine::InputEvent::Type;
    // A wheel event carries its vector in delta, the other kinds in position; the conditional
    // below yields whichever field is meant and assigns to it. All these events share frame 5 and
    // step 2, so equal positions in time must be accepted and keep their order.
    auto event = [](T type, engine::Vector2 at) {
        game::ReplayAction a;
        a.frame = 5;
        a.step = 2;
        a.event.type = type;
        (type == T::MouseWheel ? a.event.delta : a.event.position) = at;
        return a;
    };
    // 270.5 and 287.875 are exact in binary, so they can be compared for equality after the trip
    // through text.
    r.actions = {event(T::MouseMove, {270.5f, 287.875f}), event(T::MouseButton, {1, 2}), event(T::MouseWheel, {0, -1}),
                 event(T::TouchDown, {3, 4}), event(T::TouchUp, {3, 4}), event(T::Key, {})};
    r.actions[1].event.down = true;
    r.actions[3].event.fingerId = 7;
    r.actions[5].event.key = engine::KeyCode::Back;
    game::ReplayAction click;
    // Later than the events' frame 5, because the reader refuses a frame that comes after a higher
    // one.
    click.frame = 9;
    click.step = 6;
    click.click = true;
    click.path = "Canvas/Mutations/Offer/Sheet/Choices/Card[2]";
    r.actions.push_back(click);
    r.outcomes = {"won battles/wanted_03 in 312.00 s"};
    r.frames = 12;
    const game::ParsedReplay back = game::ParseReplay(game::WriteReplay(r), "test");
    ASSERT_EQ(back.error, "");
    EXPECT_EQ(back.replay.seed, r.seed);
    EXPECT_EQ(back.replay.save, r.save);
    EXPECT_EQ(back.replay.outcomes, r.outcomes);
    EXPECT_EQ(back.replay.frames, 12);
    // Must stop the test on a mismatch, as the loop below indexes both lists by the same number.
    ASSERT_EQ(back.replay.actions.size(), r.actions.size());
    for (size_t i = 0; i < r.actions.size(); ++i) {
        const game::ReplayAction &a = r.actions[i], &b = back.replay.actions[i];
        // Comparing written lines covers the fields the writer puts out for an action. Position
        // and finger are compared directly as well, because a field the writer dropped would be
        // missing from both lines and go unnoticed.
        EXPECT_EQ(game::ReplayActionLine(a), game::ReplayActionLine(b)) << i;
        EXPECT_EQ(b.event.position.x, a.event.position.x) << i;
        EXPECT_EQ(b.event.fingerId, a.event.fingerId) << i;
    }
}

TEST(WholeRun, TheBotsOptionsAreCheckedBeforeAnythingStarts) {
    // Complete messages, compared for equality: rewording one in the parser, or adding a strategy
    // to the list it prints, means changing it here.
    const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
        {{"--autoplay", "--strategy", "clever"}, "unknown strategy 'clever' (strategies: greedy, level, random)"},
        {{"--strategy", "level"}, "--strategy belongs to --autoplay"},
        {{"--replay", "a", "--record", "b"}, "--replay plays a recording back: it cannot be used with --autoplay or --record"},
        {{"--replay", "a", "--seed", "4"}, "--replay keeps the seed it was recorded with: leave --seed out"},
        {{"--autoplay", "--scene", "battle"}, "--autoplay, --record and --replay play the game itself: not with --skirmish, --scene or --input"},
        {{"--headless", "--record", "a"}, "--record with --headless needs --autoplay: nobody plays a headless game"},
        {{"--record", ""}, "--record needs a file name, not ''"},
    };
    for (const auto& [args, error] : bad) EXPECT_EQ(wightmoor::ParseOptions(args).error, error);
    // A valid combination as the counterpart, showing that the options refused above are accepted
    // when used together properly.
    EXPECT_EQ(wightmoor::ParseOptions({"--autoplay", "--strategy", "random", "--seed", "9", "--record", "r"}).error, "");
}
