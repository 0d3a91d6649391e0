// Costs of the engine core's per-frame machinery, each beside a baseline of plain virtual
// calls over the same objects, so the overhead reads as a ratio:
//   BM_FrameUpdate/10000      one world frame with 10,000 behaviours that update
//   BM_BaselineUpdate/10000   a plain loop calling Update on the same behaviours
//   BM_RoutineResume/2000     one frame that resumes 2,000 routines waiting a frame
//   BM_EventInvoke/1000       one invoke of an event with 1,000 listeners
//   BM_BaselineCalls/1000     a plain loop of virtual calls over the listeners' objects
//   BM_DestroyChildren/N      destroying N children of one parent that stays (a battle's pooled
//                             objects under the factory, emptied at battle end), freed at the
//                             end of the frame
// "per_call" is the cost in seconds of one behaviour update, routine resume or listener call
// (printed with an SI prefix: "2.9n" is 2.9 ns).
#include <benchmark/benchmark.h>

#include "engine/core/Event.h"
#include "engine/core/World.h"

namespace {

class Counter : public engine::Behaviour {
public:
    long long n = 0;
    void Update() override { ++n; }
};

class Waiter : public engine::Behaviour {
public:
    long long n = 0;
    engine::Routine Loop() {
        for (;;) {
            co_await engine::NextFrame();
            ++n;
        }
    }
};

engine::WorldOptions Quiet() {
    engine::WorldOptions o;
    o.logEcho = false;
    return o;
}

void SetPerCall(benchmark::State& state, int64_t calls) {
    state.counters["per_call"] = benchmark::Counter(
        static_cast<double>(calls) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameUpdate(benchmark::State& state) {
    engine::World world(Quiet());
    world.time().timeScale = 0.0f;  // no fixed steps: the frame is the update pass
    for (int64_t i = 0; i < state.range(0); ++i) world.CreateGameObject("B")->AddComponent<Counter>();
    world.Frame(1.0 / 60.0);
    for (auto _ : state) world.Frame(1.0 / 60.0);
    SetPerCall(state, state.range(0));
}
BENCHMARK(BM_FrameUpdate)->Arg(10000);

void BM_BaselineUpdate(benchmark::State& state) {
    engine::World world(Quiet());
    std::vector<engine::Behaviour*> all;
    for (int64_t i = 0; i < state.range(0); ++i) {
        all.push_back(world.CreateGameObject("B")->AddComponent<Counter>());
    }
    for (auto _ : state) {
        for (engine::Behaviour* b : all) b->Update();
        benchmark::ClobberMemory();
    }
    SetPerCall(state, state.range(0));
}
BENCHMARK(BM_BaselineUpdate)->Arg(10000);

void BM_RoutineResume(benchmark::State& state) {
    engine::World world(Quiet());
    world.time().timeScale = 0.0f;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto* w = world.CreateGameObject("W")->AddComponent<Waiter>();
        w->StartRoutine(w->Loop());
    }
    world.Frame(1.0 / 60.0);
    for (auto _ : state) world.Frame(1.0 / 60.0);
    SetPerCall(state, state.range(0));
}
BENCHMARK(BM_RoutineResume)->Arg(2000);

void BM_FrameUpdateAndRoutines(benchmark::State& state) {
    engine::World world(Quiet());
    world.time().timeScale = 0.0f;
    for (int i = 0; i < 10000; ++i) world.CreateGameObject("B")->AddComponent<Counter>();
    for (int i = 0; i < 2000; ++i) {
        auto* w = world.CreateGameObject("W")->AddComponent<Waiter>();
        w->StartRoutine(w->Loop());
    }
    world.Frame(1.0 / 60.0);
    for (auto _ : state) world.Frame(1.0 / 60.0);
    SetPerCall(state, 12000);
}
BENCHMARK(BM_FrameUpdateAndRoutines);

void BM_EventInvoke(benchmark::State& state) {
    engine::World world(Quiet());
    engine::Event<int> event;
    std::vector<Counter*> owners;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto* c = world.CreateGameObject("L")->AddComponent<Counter>();
        owners.push_back(c);
        event.AddListener(c, [c](int v) { c->n += v; });
    }
    for (auto _ : state) event.Invoke(1);
    SetPerCall(state, state.range(0));
}
BENCHMARK(BM_EventInvoke)->Arg(1000);

void BM_BaselineCalls(benchmark::State& state) {
    engine::World world(Quiet());
    std::vector<engine::Behaviour*> owners;
    for (int64_t i = 0; i < state.range(0); ++i) {
        owners.push_back(world.CreateGameObject("L")->AddComponent<Counter>());
    }
    for (auto _ : state) {
        for (engine::Behaviour* b : owners) b->Update();
        benchmark::ClobberMemory();
    }
    SetPerCall(state, state.range(0));
}
BENCHMARK(BM_BaselineCalls)->Arg(1000);

void BM_DestroyChildren(benchmark::State& state) {
    engine::World world(Quiet());
    world.time().timeScale = 0.0f;
    engine::GameObject* parent = world.CreateGameObject("Parent");
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<engine::GameObject*> children;
        for (int64_t i = 0; i < state.range(0); ++i) {
            engine::GameObject* child = world.CreateGameObject("Child");
            child->transform()->SetParent(parent->transform());
            children.push_back(child);
        }
        state.ResumeTiming();
        for (engine::GameObject* child : children) engine::Destroy(child);
        world.Frame(1.0 / 60.0);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DestroyChildren)->Arg(5000)->Arg(40000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
