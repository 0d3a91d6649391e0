// Cost of reading the save file at start-up, by the number of minion upgrade keys it holds:
//   BM_LoadSave/8        a real player's save (eight minion types)
//   BM_LoadSave/100000   a damaged or hostile save near the size limit
// Loading is one pass over the keys, so the time per key ("per_key") stays flat as they grow.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/World.h"
#include "game/necromancer/Player.h"
#include "game/persistence/SaveLoadSystem.h"

namespace {

void BM_LoadSave(benchmark::State& state) {
    const auto keys = static_cast<int>(state.range(0));
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("wightmoor-save-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    game::SaveData data;
    data.WantedLevel = 3;
    for (int i = 0; i < keys; ++i) {
        data.MinionUpgradeKeys.push_back("units/minion_" + std::to_string(i));
        data.MinionUpgradeValues.push_back(1 + i % 3);
    }
    std::ofstream(dir / "WightmoorSave") << game::SaveLoadSystem::Serialise(data);

    engine::WorldOptions options;
    options.logEcho = false;
    engine::World world(options);
    engine::GameObject* go = world.CreateGameObject("GameManager");
    game::Player* player = go->AddComponent<game::Player>();
    game::SaveLoadSystem* saves = go->AddComponent<game::SaveLoadSystem>();
    saves->savePath = dir.string();
    for (auto _ : state) {
        player->MinionUpgrades.clear();
        saves->LoadGame();
        benchmark::DoNotOptimize(player->MinionUpgrades.size());
    }
    if (player->MinionUpgrades.size() != static_cast<size_t>(keys)) state.SkipWithError("the save did not load");
    state.counters["per_key"] = benchmark::Counter(static_cast<double>(keys),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    world.ResetScene();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadSave)->Arg(8)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
