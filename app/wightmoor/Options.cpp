/*
 * Turns the argument list into a filled Options value, or into one sentence that says why it is
 * refused. Each option is registered with a target or a handler that writes into the result, the
 * parse runs them, and a chain of checks then refuses options that do not go together. The first
 * check that matches gives the error, so their order decides which message the user sees. Options
 * may be half filled when the error is set, so a caller has to look at the error first.
 */
#include "app/wightmoor/Options.h"

#include <charconv>

#include "app/cli/CommandLine.h"
#include "app/cli/SkirmishOptions.h"
#include "game/bot/BotStrategy.h"

namespace wightmoor {

namespace {

// Accepts a string only if all of it is one number of at least `min`. "12x" fails because parsing
// stops before its end, "" and " 5" because no number starts there, and a number too big for T
// through the error code. `out` changes only on success, so a refused value leaves the default in
// place.
template <class T>
bool ParseNumber(const std::string& s, T& out, T min) {
    T v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < min) return false;
    out = v;
    return true;
}

}  // namespace

std::string Usage() {
    return "usage: wightmoor [options]\n"
           "  --headless         no window and no sound: run the frames and print what happened\n"
           "  --frames N         run N frames, then quit (headless default: 180)\n"
           "  --screenshot FILE  save the last frame as a PNG (drawn in software when headless)\n"
           "  --scene ID         open one content scene at once, by id (e.g. showcase); default: the game\n"
           "  --content DIR      the content folder (default: content, in the working folder)\n"
           "  --data-dir DIR     keep the save file in DIR instead of the user's data folder\n"
           "  --seed N           seed of the world's random numbers (default: 0)\n"
           "  --fps-cap N        hold the frame rate at N frames per second at most\n"
           "  --no-vsync         do not wait for the display's refresh\n"
           "  --profile          at the end, print what each phase of the frame cost (JSON lines)\n"
           "  --input FILE       with --headless: play the input script FILE (presses, drags, the back key,\n"
           "                     screenshots on given frames; see the README)\n"
           "  --autoplay         the bot plays the game (headless: one battle, then its results)\n"
           "  --strategy S       the bot's way of spending: greedy (default), level or random\n"
           "  --battles N        with --headless --autoplay: the battles the bot plays before it stops (default 1)\n"
           "  --record FILE      keep the run as a replay in FILE (the seed, the content's fingerprint, the save\n"
           "                     and every action with its frame)\n"
           "  --replay FILE      play a replay back (on a copy of the save it began with) and say whether it\n"
           "                     ended the same\n"
           "  --skirmish --player ID=COUNT,... --enemy ID=COUNT,... [--time-limit SECONDS] [--json]\n"
           "                     two armies fight it out on the battlefield (with --headless: the report only)\n"
           "  --help             show this help\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    using wightmoor_cli::Refused;
    ParsedOptions r;
    // The handlers below capture `o` by reference, so what they write lands directly in the result
    // that is returned.
    Options& o = r.options;
    CLI::App app{"wightmoor"};
    bool battlesGiven = false;
    wightmoor_cli::CommandLine cli(app);
    cli.Flag(app, "--help,-h", o.help);
    cli.Flag(app, "--headless", o.headless);
    cli.Flag(app, "--no-vsync", [&o] { o.vsync = false; });
    cli.Flag(app, "--profile", o.profile);
    // Parsed into a local first because `frames` is optional: left unset, it still tells the
    // caller that no count was given.
    cli.Value(app, "--frames", "a value", [&o](const std::string& v) {
        int n = 0;
        if (!ParseNumber(v, n, 1)) throw Refused("--frames needs a whole number of at least 1, not '" + v + "'");
        o.frames = n;
    });
    // 0 is allowed here, unlike for --frames, since it stands for no cap.
    cli.Value(app, "--fps-cap", "a value", [&o](const std::string& v) {
        if (!ParseNumber(v, o.fpsCap, 0)) throw Refused("--fps-cap needs a whole number of at least 0, not '" + v + "'");
    });
    wightmoor_cli::AddSeedOption(cli, app, o.seed);
    cli.Text(app, "--screenshot", "a file name", o.screenshot);
    cli.Text(app, "--scene", "a scene id", o.scene);
    cli.Text(app, "--input", "a file name", o.input);
    cli.Value(app, "--content", "a value", [&o](const std::string& v) { o.contentDir = v; });
    cli.Value(app, "--data-dir", "a value", [&o](const std::string& v) { o.dataDir = v; });
    cli.Flag(app, "--skirmish", o.skirmish);
    cli.Flag(app, "--autoplay", o.autoplay);
    cli.Text(app, "--strategy", "a strategy", o.strategy);
    cli.Value(app, "--battles", "a value", [&o, &battlesGiven](const std::string& v) {
        if (!ParseNumber(v, o.battles, 1) || o.battles > 1000) {
            throw Refused("--battles needs a whole number from 1 to 1000, not '" + v + "'");
        }
        // The default is already 1, so the value alone cannot show whether --battles was typed;
        // the check further down needs this flag.
        battlesGiven = true;
    });
    cli.Text(app, "--record", "a file name", o.record);
    cli.Text(app, "--replay", "a file name", o.replay);
    // Has to be constructed before the parse, with the same parser, and stay alive after it: the
    // checks at the end ask it what was given.
    wightmoor_cli::SkirmishOptions skirmish(cli, app, o.skirmishSetup);

    r.error = cli.Parse(args);
    // The checks below compare options with each other, so they run only on a command line that
    // parsed.
    if (!r.error.empty()) return r;
    const bool driven = o.autoplay || !o.record.empty() || !o.replay.empty();
    if (auto extra = wightmoor_cli::FirstUnexpected(app)) {
        r.error = "unknown option '" + *extra + "'";
    } else if (!o.strategy.empty() && !game::ParseBotStrategy(o.strategy)) {
        // Comes before the --autoplay check, so a misspelled strategy is reported as such even
        // when --autoplay is absent too.
        r.error = "unknown strategy '" + o.strategy + "' (strategies: " + game::BotStrategyIds() + ")";
    } else if (!o.strategy.empty() && !o.autoplay) {
        r.error = "--strategy belongs to --autoplay";
    } else if (battlesGiven && !(o.autoplay && o.headless)) {
        r.error = "--battles belongs to --headless --autoplay";
    } else if (!o.replay.empty() && (o.autoplay || !o.record.empty())) {
        r.error = "--replay plays a recording back: it cannot be used with --autoplay or --record";
    } else if (!o.replay.empty() && app.count("--seed") > 0) {
        // Counts uses instead of comparing the value: an explicit "--seed 0" equals the default
        // but must still be refused.
        r.error = "--replay keeps the seed it was recorded with: leave --seed out";
    } else if (driven && (o.skirmish || !o.scene.empty() || !o.input.empty())) {
        r.error = "--autoplay, --record and --replay play the game itself: not with --skirmish, --scene or --input";
    } else if (!o.record.empty() && o.headless && !o.autoplay) {
        r.error = "--record with --headless needs --autoplay: nobody plays a headless game";
    } else if (!o.input.empty() && !o.headless) {
        // A script plays frames of a fixed length; a window's frames follow the clock.
        r.error = "--input plays into the headless game: add --headless";
    } else if (!o.input.empty() && o.skirmish) {
        r.error = "--input cannot be used with --skirmish";
    } else if (!o.skirmish) {
        // Ends the chain for each run without --skirmish: a leftover army option such as --enemy
        // is then an error, and the branches below can take --skirmish for granted.
        if (!skirmish.first().empty()) r.error = skirmish.first() + " belongs to --skirmish";
    } else if (!o.scene.empty()) {
        // The skirmish builds its own battlefield: a scene would be ignored without a word.
        r.error = "--scene cannot be used with --skirmish";
    } else {
        r.error = skirmish.Missing();
        // Copied after the parse, so --seed works whether it stands before or after --skirmish.
        o.skirmishSetup.seed = o.seed;
    }
    return r;
}

}  // namespace wightmoor
