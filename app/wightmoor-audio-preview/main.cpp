// wightmoor-audio-preview: lets a designer hear the game's synthesised sounds and music.
//
//   wightmoor-audio-preview list                 every sound and tune with its length
//   wightmoor-audio-preview render ID OUT.wav    writes it as a WAV file
//   wightmoor-audio-preview play ID [SECONDS]    plays it on the sound device (a tune loops
//                                                for SECONDS, by default one pass and a bit)
// Options: --content DIR (default: ./content).
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/cli/CommandLine.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/RenderAudioCommand.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/World.h"

namespace {

const char* kUsage = "usage: wightmoor-audio-preview [--content DIR] list | render ID OUT.wav | play ID [SECONDS]\n";

// Status 2 means a bad command line; List and Play return 1 when the work itself fails.
int Usage(const std::string& why) {
    std::cerr << "wightmoor-audio-preview: " << why << "\n" << kUsage;
    return 2;
}

int List(const std::string& content) {
    engine::AudioLibrary library;
    std::vector<std::string> errors;
    // A failed load does not end the command: the errors go to stderr, whatever ids the library
    // holds are still listed, and only the exit status tells the difference.
    bool ok = library.Load(content, errors);
    for (const std::string& e : errors) std::cerr << e << "\n";
    for (const std::string& id : library.ids()) {
        const engine::AudioClip* clip = library.Find(id);
        std::printf("%-28s %7.2f s%s\n", id.c_str(), clip->length(), clip->loopable() ? "  (loops)" : "");
    }
    return ok ? 0 : 1;
}

// A value of 0 or less for seconds asks for the default length. A looping clip of 30 s then plays
// for 34 s, one full pass and 4 s of the repeat, while a clip of 1.5 s that does not loop gets
// just its 1.5 s.
int Play(const std::string& content, const std::string& id, double seconds) {
    engine::AudioLibrary library;
    std::vector<std::string> errors;
    if (!library.LoadOne(content, id, errors)) {
        for (const std::string& e : errors) std::cerr << e << "\n";
        return 1;
    }
    // Dereferenced without a check because LoadOne has just succeeded for this id.
    const engine::AudioClip& clip = *library.Find(id);
    engine::World world;
    if (!engine::UseSdlAudio(world)) return 1;
    engine::AudioMixer& mixer = world.GetSystem<engine::AudioMixer>();
    const engine::AudioGroup group = clip.loopable() ? engine::AudioGroup::Music : engine::AudioGroup::SFX;
    engine::VoiceId voice = mixer.Play(clip, group, {.priority = 0, .loop = clip.loopable()});
    if (seconds <= 0.0) seconds = clip.length() + (clip.loopable() ? 4.0 : 0.0);
    // The steady clock keeps a change of the system time from stretching or cutting the playback.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Ends at whichever comes first, the voice finishing by itself or the time running out. A
    // looping voice is ended by the time limit.
    while (mixer.voices().IsPlaying(voice) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    mixer.voices().Stop(voice);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // let the stop fade out
    return 0;
}

// The command line read: which command, on what content, with its words.
struct PreviewCommandLine {
    std::string content = "content";
    bool help = false;
    std::string command;
    // The seconds stay text here, so that main can tell "not given" (empty) from a number and can
    // quote a bad value back.
    std::string id, output, seconds;
};

// Empty when the command line is good, else the reason.
std::string Read(const std::vector<std::string>& args, PreviewCommandLine& c) {
    CLI::App app{"wightmoor-audio-preview"};
    wightmoor_cli::CommandLine cli(app);
    cli.Flag(app, "--help,-h", c.help);
    cli.Value(app, "--content", "a folder", [&c](const std::string& v) { c.content = v; });
    CLI::App* list = app.add_subcommand("list");
    CLI::App* render = app.add_subcommand("render");
    cli.Positional(*render, "ID", c.id);
    cli.Positional(*render, "OUT.wav", c.output);
    CLI::App* play = app.add_subcommand("play");
    cli.Positional(*play, "ID", c.id);
    cli.Positional(*play, "SECONDS", c.seconds);
    // No subcommand at all is let through by CLI11, so that --help works alone and a missing
    // command gets its own message below.
    app.require_subcommand(0, 1);
    if (std::string why = cli.Parse(args); !why.empty()) return why;
    if (auto extra = wightmoor_cli::FirstUnexpected(app)) return "unknown command '" + *extra + "'";
    // Help skips the checks that follow, so "--help play" is accepted without an ID. Stray words
    // before the command have already been refused.
    if (c.help) return {};
    for (CLI::App* sub : {list, render, play}) {
        if (!sub->parsed()) continue;
        c.command = sub->get_name();
        if (auto extra = wightmoor_cli::FirstUnexpected(*sub)) return c.command + ": unexpected '" + *extra + "'";
    }
    if (c.command.empty()) return "no command given";
    // The positionals are registered as optional, so a missing one shows up here as an empty
    // string. An ID given as '' is treated the same way.
    if (c.command != "list" && c.id.empty()) return c.command + " needs ID (a sound or tune id)";
    if (c.command == "render" && c.output.empty()) return "render needs OUT.wav (the file to write)";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    PreviewCommandLine c;
    if (std::string why = Read(std::vector<std::string>(argv + 1, argv + argc), c); !why.empty()) return Usage(why);
    if (c.help) {
        std::cout << kUsage;
        return 0;
    }
    if (c.command == "list") return List(c.content);
    if (c.command == "render") return engine::RenderAudioCommand(c.content, c.id, c.output, std::cout, std::cerr);
    // Zero can only mean "not given" to Play, because a typed 0 is refused below.
    double seconds = 0.0;  // one pass and a bit
    if (!c.seconds.empty()) {
        auto [end, ec] = std::from_chars(c.seconds.data(), c.seconds.data() + c.seconds.size(), seconds);
        // The end check refuses trailing text: "5s" parses as 5 but stops at the s. The range is
        // written as a negated "inside" test so that "nan", for which both comparisons are false,
        // is refused too.
        if (ec != std::errc() || end != c.seconds.data() + c.seconds.size() || !(seconds > 0.0 && seconds <= 3600.0)) {
            return Usage("play needs SECONDS above 0 and at most 3600, not '" + c.seconds + "'");
        }
    }
    return Play(c.content, c.id, seconds);
}
