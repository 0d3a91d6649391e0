// Costs of the audio: what loading and rendering the game's content takes, and what mixing
// takes on the sound thread.
//   BM_LoadLibrary          parse every sound and tune, render every sound (music stays lazy)
//   BM_RenderMusic/<track>  render one tune of content/music (what its first use costs)
//   BM_Mix/<voices>         mix 1024 stereo frames (one device buffer, 23 ms at 44.1 kHz)
// "x_realtime" for the mix is how many times faster than real time it runs.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/VoiceMixer.h"

#ifndef WIGHTMOOR_CONTENT_DIR
#define WIGHTMOOR_CONTENT_DIR "content"
#endif

namespace {

const char* kTracks[] = {"title", "battle", "tutorial", "victory", "defeat", "help", "crisis"};

void BM_LoadLibrary(benchmark::State& state) {
    for (auto _ : state) {
        engine::AudioLibrary lib;
        std::vector<std::string> errors;
        if (!lib.Load(WIGHTMOOR_CONTENT_DIR, errors)) state.SkipWithError("the content does not load");
        benchmark::DoNotOptimize(lib.size());
    }
}
BENCHMARK(BM_LoadLibrary)->Unit(benchmark::kMillisecond);

void BM_RenderMusic(benchmark::State& state) {
    const std::string id = std::string("music/") + kTracks[state.range(0)];
    state.SetLabel(id);
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::AudioLibrary lib;
        std::vector<std::string> errors;
        if (!lib.LoadOne(WIGHTMOOR_CONTENT_DIR, id, errors)) state.SkipWithError("the track does not load");
        state.ResumeTiming();
        const engine::AudioClip* clip = lib.Find(id);
        benchmark::DoNotOptimize(clip->data()->frames.data());
        seconds = clip->length();
    }
    state.counters["track_seconds"] = seconds;
}
BENCHMARK(BM_RenderMusic)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

void BM_Mix(benchmark::State& state) {
    engine::VoiceMixer mixer;
    auto clip = std::make_shared<engine::ClipSamples>();
    clip->frames.resize(44100 * 4);
    for (size_t i = 0; i < clip->frames.size(); ++i) clip->frames[i] = static_cast<float>((i * 7919) % 2000) / 2000.0f - 0.5f;
    clip->frameCount = static_cast<int64_t>(clip->frames.size());
    for (int i = 0; i < state.range(0); ++i) {
        mixer.Play(clip, {.volume = 0.5f, .pitch = 0.8f + 0.0125f * static_cast<float>(i), .loop = true});
    }
    std::vector<float> out(1024 * 2);
    for (auto _ : state) {
        mixer.Mix(out.data(), 1024, 2);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["x_realtime"] = benchmark::Counter(1024.0 / 44100.0 * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Mix)->Arg(1)->Arg(8)->Arg(32);

}  // namespace
BENCHMARK_MAIN();
