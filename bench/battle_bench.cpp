// The cost of one fixed step of a whole battle: units' AI, target searches, avoidance, physics
// and projectiles, with the shipped unit types. BM_BattleStep/N fights N/2 against N/2, half
// melee and half ranged on each side, measured once the armies have met;
// BM_BattleStepWithCircles/N adds 20 summoning circles summoning into that battle. "median_step_ms" is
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
#include "engine/core/GameObject.h"
#include "game/ContentTypes.h"
#include "game/circles/CircleManager.h"
#include "game/circles/SummoningCircle.h"
#include "game/necromancer/Player.h"
#include "game/necromancer/SO_Player.h"
#include "game/skirmish/Skirmish.h"
#include "game/units/Unit.h"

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

game::SkirmishSetup Armies(int n) {
    const int quarter = n / 4;
    game::SkirmishSetup setup;
    setup.player = {{"shambler", quarter}, {"bone_archer", quarter}};
    setup.enemy = {{"spearman", quarter}, {"archer", quarter}};
    setup.seed = 1;
    setup.timeLimit = 100000;
    return setup;
}

engine::WorldOptions QuietWorld() {
    engine::WorldOptions wo;
    wo.seed = 1;
    wo.logEcho = false;
    return wo;
}

// Times one fixed step at a time once the fronts have met and the archers shoot, and reports
// the median, the tenth fastest and the speed.
void TimeSteps(benchmark::State& state, game::Skirmish& skirmish) {
    std::vector<double> steps;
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
    if (!steps.empty()) {
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() / 2), steps.end());
        double median = steps[steps.size() / 2];
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() / 10), steps.end());
        state.counters["p10_step_ms"] = steps[steps.size() / 10] * 1000.0;
        state.counters["median_step_ms"] = median * 1000.0;
        state.counters["sim_speed"] = 0.02 / median;  // simulated seconds per wall second
    }
}

void BM_BattleStep(benchmark::State& state) {
    engine::World world(QuietWorld());
    Content().settings().ApplyTo(world);
    {
        game::Skirmish skirmish(world, Content());
        skirmish.SetHeadless(true);
        skirmish.Deploy(Armies(static_cast<int>(state.range(0))));
        TimeSteps(state, skirmish);
    }
    world.ResetScene();
}
BENCHMARK(BM_BattleStep)->Arg(2000)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same battle with the necromancer on the field: 20 summoning circles of the shipped types on
// the player's side of the board, summoning into it while essence flows.
void BM_BattleStepWithCircles(benchmark::State& state) {
    engine::World world(QuietWorld());
    Content().settings().ApplyTo(world);
    {
        engine::GameObject* necromancer = world.CreateGameObject("Necromancer");
        game::Player* player = necromancer->AddComponent<game::Player>();
        player->PlayerDefaultData = Content().Get<game::SO_Player>("necromancer/player");
        necromancer->AddComponent<game::CircleManager>();
        game::Skirmish skirmish(world, Content());  // starts the battle: the income runs
        skirmish.SetHeadless(true);
        skirmish.Deploy(Armies(static_cast<int>(state.range(0))));
        for (int i = 0; i < 20; ++i) {
            player->SpawnSummoningCircle(false);
            game::SummoningCircle* c = player->GetLastCreatedCircle();
            const engine::Vector2 at{-8.0f + 4.0f * static_cast<float>(i % 5), -16.5f + 2.7f * static_cast<float>(i / 5)};
            c->OnDrag(c->position2D());
            c->OnDrag(at);
            c->OnDragEnd();
        }
        player->ExitEditMode();
        if (player->isEditMode()) state.SkipWithError("the circles could not all be placed");
        int summoned = 0;
        player->OnSummon.AddListener([&](const std::vector<game::Unit*>& units) { summoned += static_cast<int>(units.size()); });
        TimeSteps(state, skirmish);
        state.counters["circles"] = static_cast<double>(player->activeCircleList().size());
        state.counters["summoned"] = summoned;
    }
    world.ResetScene();
}
BENCHMARK(BM_BattleStepWithCircles)->Arg(2000)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
