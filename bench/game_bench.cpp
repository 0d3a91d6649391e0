// The whole game, frame by frame and battle by battle.
//   BM_LateBattleFrame    one whole frame of a late battle, as the player's screen gets it: the
//                         fixed step (every unit's AI, target searches, avoidance, physics,
//                         projectiles, effects, abilities, the waves and the boss), the updates,
//                         routines and animators, the interface, and the software renderer
//                         drawing the battlefield and the HUD at 540x1080 with the game's font.
//                         The battle is the last one (wanted level 20) at crisis level 14 with
//                         the champion and the boss unharmed, fought by the bot until
//                         about 1,500 units are on the field among its circles; then frames are
//                         timed one by one. Aim: "median_frame_ms" under 16 on one core
//                         (run it under `taskset -c N`). "p10_frame_ms" moves less with the
//                         noise of a shared machine; "units" is the field when timing ended,
//                         "quads" what the last frame drew. Set GAME_BENCH_PICTURE=FILE to keep
//                         the last timed frame as a PNG.
//   BM_SimThroughput      whole battles of the shipped game as `wightmoor-sim run` has its
//                         workers fight them (a fresh world each, set-up to end, no drawing),
//                         one after another on this thread, at wanted levels 1, 5, 10, 15 and
//                         20: "battles_per_minute" is the simulator's throughput per core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/ShippedContent.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/sdl/TtfFont.h"
#include "engine/ui/UISystem.h"
#include "game/ContentTypes.h"
#include "game/necromancer/Player.h"
#include "game/skirmish/BattleSim.h"

namespace {

const engine::AssetDatabase& Content() { return bench::ShippedContent(); }

double Percentile(std::vector<double> v, size_t nth, size_t of) {
    if (v.empty()) return 0.0;
    const size_t i = std::min(v.size() - 1, v.size() * nth / of);
    std::nth_element(v.begin(), v.begin() + static_cast<long>(i), v.end());
    return v[i];
}

void BM_LateBattleFrame(benchmark::State& state) {
    const int wantedUnits = static_cast<int>(state.range(0));
    engine::WorldOptions wo;
    wo.seed = 1;
    wo.logEcho = false;
    engine::World world(wo);
    engine::SoftwareRenderer screen(540, 1080);
    engine::NullRenderer nobody(540, 1080);
    std::unique_ptr<engine::TtfFont> font = engine::TtfFont::OpenDefault();
    auto& rendering = world.GetSystem<engine::RenderSystem>();
    rendering.SetFont(font.get());
    world.GetSystem<engine::Input>();
    world.GetSystem<engine::ui::UISystem>();
    Content().settings().ApplyTo(world);
    std::vector<double> frames;
    int units = 0;
    size_t quads = 0;
    {
        game::BattleSim battle(world, Content());
        if (!battle.problem().empty()) {
            state.SkipWithError(battle.problem().c_str());
            return;
        }
        battle.referee().animate = true;  // a player watches: the sprites walk
        game::BattleSetup setup;
        setup.wanted = 20;
        setup.crisis = 14;
        setup.championHolds = true;
        setup.bossHolds = true;
        setup.timeLimit = 3600;
        // Up to the crowd without drawing: the picture of a frame does not change what follows.
        rendering.SetRenderer(&nobody);
        battle.Start(setup);
        auto alive = [&battle] { return battle.referee().playerAlive + battle.referee().enemyAlive; };
        while (alive() < wantedUnits && battle.Step()) {
        }
        if (alive() < wantedUnits) {
            state.SkipWithError("the battle ended before the field was full");
            return;
        }
        rendering.SetRenderer(&screen);
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            battle.Step();
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.SetIterationTime(s);
            frames.push_back(s);
        }
        units = alive();
        quads = rendering.lastFrame().quads.size();
        if (const char* picture = std::getenv("GAME_BENCH_PICTURE")) engine::png::Save(picture, screen.image());
    }
    rendering.SetRenderer(nullptr);
    world.ResetScene();
    state.counters["units"] = units;
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["median_frame_ms"] = Percentile(frames, 1, 2) * 1000.0;
    state.counters["p10_frame_ms"] = Percentile(frames, 1, 10) * 1000.0;
    state.counters["p90_frame_ms"] = Percentile(frames, 9, 10) * 1000.0;
}
BENCHMARK(BM_LateBattleFrame)->Arg(1500)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SimThroughput(benchmark::State& state) {
    const std::vector<int> levels = {1, 5, 10, 15, 20};
    double battles = 0, wall = 0, battleSeconds = 0;
    for (auto _ : state) {
        for (int wanted : levels) {
            const auto start = std::chrono::steady_clock::now();
            engine::WorldOptions wo;
            wo.seed = 1;
            wo.logEcho = false;
            engine::World world(wo);
            Content().settings().ApplyTo(world);
            {
                game::BattleSim battle(world, Content());
                game::BattleSetup setup;
                setup.wanted = wanted;
                setup.seed = 1;
                battle.Start(setup);
                battleSeconds += battle.Run().fight.battleTime;
            }
            world.ResetScene();
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++battles;
        }
        state.SetIterationTime(wall);
    }
    state.counters["battles_per_minute"] = wall > 0 ? 60.0 * battles / wall : 0;
    state.counters["mean_battle_seconds"] = battles > 0 ? battleSeconds / battles : 0;
}
BENCHMARK(BM_SimThroughput)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
