// Costs of the 2D physics queries and of the steering step:
//   BM_QueryStep_Grid/N         N circle colliders (radius 0.4) spread over x in [-10, 10],
//                               y in [-19, 23]; one step moves every collider a little (through
//                               its transform) and then makes one radius-3 overlap query around
//                               each collider, through Physics2D (so it includes keeping the
//                               grid in step with the transforms and the ordered results)
//   BM_QueryStep_DynamicTree/N  the same workload on Box2D's b2DynamicTree, the reference: the
//                               tree's proxies are moved, each query is a tree query of the
//                               circle's box followed by an exact circle test
//   BM_AvoidanceStep/N          two armies of N/2 agents (grids of spacing 1, x over [-9, 9])
//                               charging each other from y = -15 and y = +20: one steering step
//                               of 0.02 s (neighbour search within 2, 10 neighbours, radius 0.4,
//                               top speed 1.5, ORCA solve, moving the transforms), timed over
//                               steps 600 to 1100, after the armies have met
// "per_query" is the cost of one overlap query including its share of the moves; "hits" the
// average number of colliders a query found (close for both broad phases, not equal: each runs
// its own number of steps, and the colliders drift on).
#include <benchmark/benchmark.h>
#include <box2d/b2_dynamic_tree.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/AvoidanceController.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/SteeringSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace {

constexpr float kRadius = 0.4f;
constexpr float kQueryRadius = 3.0f;
constexpr float kMinX = -10, kMaxX = 10, kMinY = -19, kMaxY = 23;
constexpr float kStep = 0.02f;

engine::WorldOptions Quiet() {
    engine::WorldOptions o;
    o.logEcho = false;
    return o;
}

// The colliders' positions and drift, the same for both broad phases.
struct Drift {
    std::vector<engine::Vector2> pos, vel;

    explicit Drift(int64_t n) {
        std::mt19937 rng(2024);
        std::uniform_real_distribution<float> x(kMinX, kMaxX), y(kMinY, kMaxY), angle(0, 6.2831853f);
        for (int64_t i = 0; i < n; ++i) {
            pos.push_back({x(rng), y(rng)});
            float a = angle(rng);
            vel.push_back(engine::Vector2{std::cos(a), std::sin(a)} * 1.5f);  // a walking unit
        }
    }
    // Moves collider i by one step, turning back at the edges; returns the displacement.
    engine::Vector2 Move(size_t i) {
        engine::Vector2 next = pos[i] + vel[i] * kStep;
        if (next.x < kMinX || next.x > kMaxX) vel[i].x = -vel[i].x;
        if (next.y < kMinY || next.y > kMaxY) vel[i].y = -vel[i].y;
        engine::Vector2 d = vel[i] * kStep;
        pos[i] += d;
        return d;
    }
};

void SetCounters(benchmark::State& state, int64_t hits) {
    const double queries = static_cast<double>(state.range(0)) * static_cast<double>(state.iterations());
    state.counters["per_query"] = benchmark::Counter(queries, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hits"] = static_cast<double>(hits) / queries;
}

void BM_QueryStep_Grid(benchmark::State& state) {
    const int64_t n = state.range(0);
    engine::World world(Quiet());
    engine::Physics2D& physics = world.GetSystem<engine::Physics2D>();
    Drift drift(n);
    std::vector<engine::Transform*> transforms;
    for (int64_t i = 0; i < n; ++i) {
        engine::GameObject* go = world.CreateGameObject("unit");
        go->transform()->SetPosition(drift.pos[static_cast<size_t>(i)]);
        go->AddComponent<engine::CircleCollider2D>()->radius = kRadius;
        transforms.push_back(go->transform());
    }
    std::vector<engine::Collider2D*> buffer(4096);
    int64_t hits = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < transforms.size(); ++i) {
            drift.Move(i);
            transforms[i]->SetPosition(drift.pos[i]);
        }
        for (size_t i = 0; i < transforms.size(); ++i) {
            hits += physics.OverlapCircleNonAlloc(drift.pos[i], kQueryRadius, buffer);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    SetCounters(state, hits);
}
BENCHMARK(BM_QueryStep_Grid)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Collects the proxies of a tree query that pass the exact circle test.
struct CircleQuery {
    const b2DynamicTree* tree;
    const std::vector<engine::Vector2>* pos;
    engine::Vector2 center;
    uint32_t* out;
    int count = 0;

    bool QueryCallback(int32 proxyId) {
        auto i = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(tree->GetUserData(proxyId)));
        engine::Vector2 d = (*pos)[i] - center;
        const float r = kQueryRadius + kRadius;
        if (d.sqrMagnitude() <= r * r) out[count++] = i;
        return true;
    }
};

b2AABB Box(engine::Vector2 c, float r) {
    b2AABB box;
    box.lowerBound.Set(c.x - r, c.y - r);
    box.upperBound.Set(c.x + r, c.y + r);
    return box;
}

void BM_QueryStep_DynamicTree(benchmark::State& state) {
    const int64_t n = state.range(0);
    Drift drift(n);
    b2DynamicTree tree;
    std::vector<int32> proxies;
    for (int64_t i = 0; i < n; ++i) {
        proxies.push_back(tree.CreateProxy(Box(drift.pos[static_cast<size_t>(i)], kRadius),
                                           reinterpret_cast<void*>(static_cast<uintptr_t>(i))));
    }
    std::vector<uint32_t> buffer(static_cast<size_t>(n));
    int64_t hits = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < proxies.size(); ++i) {
            engine::Vector2 d = drift.Move(i);
            tree.MoveProxy(proxies[i], Box(drift.pos[i], kRadius), b2Vec2(d.x, d.y));
        }
        for (size_t i = 0; i < proxies.size(); ++i) {
            CircleQuery q{&tree, &drift.pos, drift.pos[i], buffer.data()};
            tree.Query(&q, Box(drift.pos[i], kQueryRadius));
            hits += q.count;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    SetCounters(state, hits);
}
BENCHMARK(BM_QueryStep_DynamicTree)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_AvoidanceStep(benchmark::State& state) {
    const int64_t n = state.range(0);
    engine::World world(Quiet());
    engine::SteeringSystem& steering = world.GetSystem<engine::SteeringSystem>();
    steering.settings().neighbourDistance = 2.0f;
    steering.settings().maxNeighbours = 10;
    const int64_t perArmy = n / 2;
    for (int army = 0; army < 2; ++army) {
        for (int64_t k = 0; k < perArmy; ++k) {
            float x = -9.0f + static_cast<float>(k % 19);
            float row = static_cast<float>(k / 19);
            float y = army == 0 ? -15.0f - row : 20.0f + row;
            engine::GameObject* go = world.CreateGameObject("soldier");
            go->transform()->SetPosition({x, y, 0});
            auto* agent = go->AddComponent<engine::PathAgent>();
            agent->maxSpeed = 1.5f;
            agent->SetDestination({x, army == 0 ? 80.0f : -80.0f});  // straight through the enemy
            go->AddComponent<engine::AvoidanceController>()->radius = kRadius;
        }
    }
    for (int i = 0; i < 600; ++i) steering.Step(kStep);
    for (auto _ : state) steering.Step(kStep);
    state.counters["agents"] = static_cast<double>(2 * perArmy);
}
BENCHMARK(BM_AvoidanceStep)->Arg(500)->Arg(2000)->Arg(5000)->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
