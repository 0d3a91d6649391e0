// The cost of one fixed step of a whole battle: units' AI, target searches, avoidance, physics
// and projectiles, with the shipped unit types. BM_BattleStep/N fights N/2 against N/2, half
// melee and half ranged on each side, measured once the armies have met. "median_step_ms" is
// the figure to read; "p10_step_ms" (the tenth fastest in a hundred) moves less with the noise
// of a shared machine, for comparing two builds; "max_step_ms" is the slowest step. And
// "max_speed_ratio" is the furthest any unit moved in one measured step over the distance its
// top speed allows in a step (1 or less: nobody went faster than allowed).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/PathAgent.h"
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

// A walking unit as it stood before a step.
struct Walker {
    engine::Ref<engine::PathAgent> agent;
    engine::Vector2 from;
    float maxSpeed = 0.0f;
};

void Watch(engine::World& world, std::vector<Walker>& walkers) {
    walkers.clear();
    for (engine::PathAgent* a : world.scene().FindObjectsOfType<engine::PathAgent>()) {
        walkers.push_back({a, a->transform()->position(), a->maxSpeed});
    }
}

// The furthest move of the step over what the unit's top speed (before or after the step, the
// larger) allows in one step; units that died in the step are left out.
double FastestMove(const std::vector<Walker>& walkers, float dt) {
    double worst = 0.0;
    for (const Walker& w : walkers) {
        const engine::PathAgent* a = w.agent.get();
        if (a == nullptr || !a->isActiveAndEnabled()) continue;
        const double moved = engine::Vector2::Distance(a->transform()->position(), w.from);
        const double allowed = static_cast<double>(std::max(w.maxSpeed, a->maxSpeed)) * dt;
        if (moved > 1e-6) worst = std::max(worst, allowed > 0.0 ? moved / allowed : 1e9);
    }
    return worst;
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
        std::vector<Walker> walkers;
        double maxRatio = 0.0;
        for (auto _ : state) {
            Watch(world, walkers);
            auto start = std::chrono::steady_clock::now();
            skirmish.Step();
            double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.SetIterationTime(s);
            steps.push_back(s);
            maxRatio = std::max(maxRatio, FastestMove(walkers, world.time().fixedDeltaTime));
        }
        state.counters["alive"] = skirmish.referee().playerAlive + skirmish.referee().enemyAlive;
        state.counters["max_speed_ratio"] = maxRatio;
    }
    world.ResetScene();
    if (!steps.empty()) {
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() / 2), steps.end());
        double median = steps[steps.size() / 2];
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() / 10), steps.end());
        state.counters["p10_step_ms"] = steps[steps.size() / 10] * 1000.0;
        state.counters["max_step_ms"] = *std::max_element(steps.begin(), steps.end()) * 1000.0;
        state.counters["median_step_ms"] = median * 1000.0;
        state.counters["sim_speed"] = 0.02 / median;  // simulated seconds per wall second
    }
}
BENCHMARK(BM_BattleStep)->Arg(2000)->Arg(10000)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
