// wightmoor-audio-preview: lets a designer hear the game's synthesised sounds and music.
//
//   wightmoor-audio-preview list                 every sound and tune with its length
//   wightmoor-audio-preview render ID OUT.wav    writes it as a WAV file
//   wightmoor-audio-preview play ID [SECONDS]    plays it on the sound device (a tune loops
//                                                for SECONDS, by default one pass and a bit)
// Options: --content DIR (default: ./content).
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/RenderAudioCommand.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/World.h"

namespace {

int Usage() {
    std::cerr << "usage: wightmoor-audio-preview [--content DIR] list | render ID OUT.wav | play ID [SECONDS]\n";
    return 2;
}

int List(const std::string& content) {
    engine::AudioLibrary library;
    std::vector<std::string> errors;
    bool ok = library.Load(content, errors);
    for (const std::string& e : errors) std::cerr << e << "\n";
    for (const std::string& id : library.ids()) {
        const engine::AudioClip* clip = library.Find(id);
        std::printf("%-28s %7.2f s%s\n", id.c_str(), clip->length(), clip->loopable() ? "  (loops)" : "");
    }
    return ok ? 0 : 1;
}

int Play(const std::string& content, const std::string& id, double seconds) {
    engine::AudioLibrary library;
    std::vector<std::string> errors;
    if (!library.LoadOne(content, id, errors)) {
        for (const std::string& e : errors) std::cerr << e << "\n";
        return 1;
    }
    const engine::AudioClip& clip = *library.Find(id);
    engine::World world;
    if (!engine::UseSdlAudio(world)) return 1;
    engine::AudioMixer& mixer = world.GetSystem<engine::AudioMixer>();
    const engine::AudioGroup group = clip.loopable() ? engine::AudioGroup::Music : engine::AudioGroup::SFX;
    engine::VoiceId voice = mixer.Play(clip, group, {.priority = 0, .loop = clip.loopable()});
    if (seconds <= 0.0) seconds = clip.length() + (clip.loopable() ? 4.0 : 0.0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (mixer.voices().IsPlaying(voice) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    mixer.voices().Stop(voice);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // let the stop fade out
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string content = "content";
    if (args.size() >= 2 && args[0] == "--content") {
        content = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) return Usage();
    if (args[0] == "list" && args.size() == 1) return List(content);
    if (args[0] == "render" && args.size() == 3) return engine::RenderAudioCommand(content, args[1], args[2], std::cout, std::cerr);
    if (args[0] == "play" && (args.size() == 2 || args.size() == 3)) {
        double seconds = args.size() == 3 ? std::atof(args[2].c_str()) : 0.0;
        return Play(content, args[1], seconds);
    }
    return Usage();
}
