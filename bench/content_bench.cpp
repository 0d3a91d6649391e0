// Content loading and template cloning:
//   BM_LoadContent          loads a generated folder of 2,000 data asset files and 300 templates
//                           (a third of them extending another, each 5 objects with references)
//                           from disk: parse, build prototypes, resolve and check everything
//   BM_InstantiateTemplate  clones a 10-object template (20 components, references inside the
//                           tree) into a live scene, 10,000 times; the clones are destroyed
//                           every 1,000, untimed
// Aim: a load under one second, one instantiation under 20 microseconds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/core/World.h"
#include "tests/engine/content/TestTypes.h"

namespace {

namespace fs = std::filesystem;

// The static local runs its lambda once per process, on the first call, so the files are written a
// single time and later calls only return the path.
const fs::path& Folder() {
    static const fs::path folder = [] {
        fs::path dir = fs::temp_directory_path() / "wightmoor-content-bench";
        // The path is the same on every run, so files left by an earlier run have to go first or
        // they would be loaded along with the new ones.
        fs::remove_all(dir);
        auto write = [&](const std::string& rel, const std::string& text) {
            // An ofstream creates no directories, so the parent must exist first. The temporary
            // stream closes at the end of its statement, so the text is flushed before write
            // returns.
            fs::create_directories((dir / rel).parent_path());
            std::ofstream(dir / rel) << text;
        };
        write("settings.json", contenttest::kBenchSettings);
        for (int i = 0; i < 300; ++i) {
            std::string t = "templates/t" + std::to_string(i);
            // Only i % 3 == 2 extends, and its base i - 1 has remainder 1, so a base never extends
            // anything itself: t5 extends t4, and t4 stands alone.
            std::string ext = i % 3 == 2 ? R"("extends": "templates/t)" + std::to_string(i - 1) + R"(", )" : "";
            write(t + ".json", R"({"type": "Template", )" + ext + R"("name": "T)" + std::to_string(i) + R"(", "layer": "Enemy",
  "transform": {"position": [1, 2], "scale": 1.5},
  "components": [
    {"type": "Mover", "fields": {"Speed": 2.5, "Data": "units/u)" + std::to_string(i) + R"(", "Target": "Body/Bar",
      "Buddy": "Body", "Waypoints": [".", "Body", "Body/Bar"], "band": {"min": 1, "max": 2, "Anchor": "Arm"}}},
    {"type": "Shape", "fields": {"radius": 0.4}}],
  "children": [
    {"name": "Body", "components": [{"type": "Mover", "fields": {"Speed": 1}}],
     "children": [{"name": "Bar", "transform": {"position": [0, 1]}}, {"name": "Shadow"}]},
    {"name": "Arm", "components": [{"type": "TestAttackRanged", "fields": {"Damage": 3, "Reach": 4, "Muzzle": "Arm"}}]}]})");
        }
        for (int i = 0; i < 2000; ++i) {
            // The units form a ring: u0 names u1 and so on, and the modulo makes u1999 name u0.
            // References therefore run forwards as well as in a cycle, whatever order the files
            // are read in.
            std::string next = "units/u" + std::to_string((i + 1) % 2000);
            // i % 300 keeps the template names within t0 to t299, so u1999 spawns t199. For i
            // below 300 the template also names the unit, a cycle across the two kinds.
            write("units/u" + std::to_string(i) + ".json",
                  R"({"type": "SO_TestUnit", "Name": "Unit )" + std::to_string(i) + R"(", "Flying": false, "Count": )" +
                      std::to_string(i) + R"(, "Speed": 1.25, "Kind": "Water", "tag": ["Melee", "Undead"],
  "Offset": [0.5, 1], "Spot": [1, 2, 0], "Tint": "#E8E2CCFF", "Targets": ["Player"],
  "Weights": [1, 2, 3, 4], "Bands": [{"min": 1, "max": 2}, {"min": 2, "max": 3}, {"min": 3, "max": 4}],
  "Next": ")" + next + R"(", "Upgrades": [")" + next + R"("], "Spawn": "templates/t)" + std::to_string(i % 300) +
                      R"(", "MoverTemplate": "templates/t)" + std::to_string(i % 300) + R"("})");
        }
        return dir;
    }();
    return folder;
}

void BM_LoadContent(benchmark::State& state) {
    // Called before the loop so that generating the files is not timed.
    const std::string folder = Folder().string();
    for (auto _ : state) {
        // A fresh registry and database each time make every pass a full load; registering the
        // types and tearing both down are timed too.
        engine::TypeRegistry types;
        contenttest::RegisterTestTypes(types);
        engine::AssetDatabase db(types);
        bool clean = db.Load(folder);
        if (!clean) state.SkipWithError(db.problems().items().front().ToString().c_str());
        benchmark::DoNotOptimize(db.FindTemplate("templates/t299"));
    }
    // 1 settings file + 300 templates + 2,000 units; change it together with the loops in Folder.
    state.counters["files"] = 2301;
}
BENCHMARK(BM_LoadContent)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_InstantiateTemplate(benchmark::State& state) {
    engine::TypeRegistry types;
    contenttest::RegisterTestTypes(types);
    engine::AssetDatabase db(types);
    // Files are given as text, so no disk is involved. The objects are the root, Body, Bar, Tip
    // and A to F, with two components each.
    db.LoadFiles({{"settings.json", contenttest::kBenchSettings},
                  {"u.json", R"({"type": "SO_TestUnit"})"},
                  {"t.json", R"({"type": "Template", "name": "Unit", "components": [
        {"type": "Mover", "fields": {"Data": "u", "Target": "Body/Bar", "Buddy": "Body", "Waypoints": ["A", "B", "C"],
         "band": {"Anchor": "Body/Bar/Tip"}, "Self": "t"}},
        {"type": "Shape"}],
      "children": [
        {"name": "Body", "components": [{"type": "Mover", "fields": {"Target": "."}}, {"type": "Shape"}],
         "children": [{"name": "Bar", "components": [{"type": "Shape"}, {"type": "Shape"}],
                       "children": [{"name": "Tip", "components": [{"type": "Shape"}, {"type": "Shape"}]}]}]},
        {"name": "A", "components": [{"type": "Shape"}, {"type": "Shape"}]},
        {"name": "B", "components": [{"type": "Shape"}, {"type": "Shape"}]},
        {"name": "C", "components": [{"type": "Shape"}, {"type": "Shape"}]},
        {"name": "D", "components": [{"type": "Shape"}, {"type": "Shape"}]},
        {"name": "E", "components": [{"type": "Shape"}, {"type": "Shape"}]},
        {"name": "F", "components": [{"type": "Mover", "fields": {"Target": "A"}}, {"type": "Shape"}]}]})"}});
    if (!db.problems().empty()) {
        state.SkipWithError(db.problems().items().front().ToString().c_str());
        return;
    }
    const engine::GameObject* proto = db.FindTemplate("t");
    engine::World world(engine::WorldOptions{.logEcho = false});
    std::vector<engine::GameObject*> clones;
    // The list never holds more than 1,000 and clear keeps the capacity, so no push_back
    // reallocates inside the timed part.
    clones.reserve(1000);
    for (auto _ : state) {
        clones.push_back(world.scene().Instantiate(*proto, engine::Vector3(1, 2, 0), engine::Quaternion::identity()));
        // Emptying in batches bounds the scene at 1,000 clones and keeps the cost of pausing the
        // timer out of most iterations.
        if (clones.size() == 1000) {
            state.PauseTiming();
            for (engine::GameObject* go : clones) world.scene().Destroy(go);
            // No world frame runs here, so the destroyed clones are flushed by hand.
            world.scene().FlushDestroyed();
            clones.clear();
            state.ResumeTiming();
        }
    }
    state.counters["objects"] = 10;
}
// 10,000 is a multiple of the batch of 1,000, so the last iteration also empties the scene.
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond)->Iterations(10000);

}  // namespace

BENCHMARK_MAIN();
