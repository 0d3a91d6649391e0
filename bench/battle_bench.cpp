// The cost of one fixed step of a whole battle: units' AI, target searches, avoidance, physics
// and projectiles, with the shipped unit types. BM_BattleStep/N fights N/2 against N/2, half
// melee and half ranged on each side, measured once the armies have met. "median_step_ms" is
// the figure to read; "p10_step_ms" (the tenth fastest in a hundred) moves less with the noise
// of a shared machine, for comparing two builds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/ContentTypes.h"
#include "game/skirmish/Skirmish.h"

#ifndef WIGHTMOOR_SOURCE_DIR
#define WIGHTMOOR_SOURCE_DIR "."
#endif

namespace {

const engine::AssetDatabase& Content() {
    static engine::TypeRegistry types;
    static engine::AssetDatabase* db = [] {
        game::RegisterContentTypes(types);
        auto* d = new engine::AssetDatabase(types);
        d->Load(std::string(WIGHTMOOR_SOURCE_DIR) + "/content");
        return d;
    }();
    return *db;
}

void BM_BattleStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int quarter = n / 4;
    game::SkirmishSetup setup;
    setup.player = {{"shambler", quarter}, {"bone_archer", quarter}};
    setup.enemy = {{"spearman", quarter}, {"archer", quarter}};
    setup.seed = 1;
    setup.timeLimit = 100000;
    engine::WorldOptions wo;
    wo.seed = 1;
    wo.logEcho = false;
    engine::World world(wo);
    Content().settings().ApplyTo(world);
    std::vector<double> steps;
    {
        game::Skirmish skirmish(world, Content());
        skirmish.SetHeadless(true);
        skirmish.Deploy(setup);
        // Until the fronts have met and the archers shoot.
        for (int i = 0; i < 400 && skirmish.Step(); ++i) {
        }
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            skirmish.Step();
            double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.SetIterationTime(s);
            steps.push_back(s);
        }
        state.counters["alive"] = skirmish.referee().playerAlive + skirmish.referee().enemyAlive;
    }
    world.ResetScene();
    if (!steps.empty()) {
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() / 2), steps.end());
        double median = steps[steps.size() / 2];
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() / 10), steps.end());
        state.counters["p10_step_ms"] = steps[steps.size() / 10] * 1000.0;
        state.counters["median_step_ms"] = median * 1000.0;
        state.counters["sim_speed"] = 0.02 / median;  // simulated seconds per wall second
    }
}
BENCHMARK(BM_BattleStep)->Arg(2000)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
