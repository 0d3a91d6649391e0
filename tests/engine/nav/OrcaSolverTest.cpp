#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/nav/OrcaSolver.h"

using engine::OrcaBody;
using engine::OrcaSolver;
using engine::Vector2;

namespace {

// The velocity of body i worked out one neighbour at a time from the public pieces: the
// nearest neighbours by brute force (nearest first, ties by number), one half-plane each with
// the body's share of the avoidance, and the linear program.
Vector2 Reference(const std::vector<OrcaBody>& bodies, size_t i, const OrcaSolver::Settings& s, float dt) {
    const OrcaBody& a = bodies[i];
    float maxRadius = 0.0f, maxSpeed = 0.0f;
    for (const OrcaBody& b : bodies) {
        maxRadius = std::max(maxRadius, b.radius);
        if (b.mobile) maxSpeed = std::max(maxSpeed, b.maxSpeed);  // searches reach by permitted speeds
    }
    const float range = std::max(s.neighbourDistance, a.radius + maxRadius + (a.maxSpeed + maxSpeed) * dt * 2.0f);
    std::vector<std::pair<float, size_t>> near;
    for (size_t j = 0; j < bodies.size(); ++j) {
        const float d2 = (bodies[j].position - a.position).sqrMagnitude();
        if (j != i && d2 <= range * range) near.push_back({d2, j});
    }
    std::sort(near.begin(), near.end());
    near.resize(std::min(near.size(), static_cast<size_t>(s.maxNeighbours)));
    const float wa = 1.0f - std::clamp(a.priority, 0.0f, 1.0f);
    std::vector<OrcaSolver::Line> lines;
    for (const auto& [d2, j] : near) {
        const OrcaBody& b = bodies[j];
        float share = 1.0f;
        if (b.mobile) {
            const float wb = 1.0f - std::clamp(b.priority, 0.0f, 1.0f);
            share = (wa == wb || !(wa + wb > 1e-5f)) ? 0.5f : wa / (wa + wb);
        }
        lines.push_back(OrcaSolver::HalfPlane(a, b, share, s.timeHorizon, dt));
    }
    return OrcaSolver::ChooseVelocity(lines, 0, a.maxSpeed, a.preferred);
}

}  // namespace

// The solver builds its half-planes four at a time; every body must still get exactly the
// velocity that the one-at-a-time form gives, in a crowd where bodies overlap, stand apart,
// stand still and give way by different priorities.
TEST(OrcaSolver, FourAtATimeMatchesOneAtATime) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> u(-1.0f, 1.0f), unit(0.0f, 1.0f);
        std::vector<OrcaBody> bodies;
        for (int i = 0; i < 150; ++i) {
            OrcaBody b;
            b.position = {u(rng) * 4.0f, u(rng) * 4.0f};  // packed: many overlap
            b.velocity = {u(rng) * 1.5f, u(rng) * 1.5f};
            b.preferred = {u(rng) * 1.5f, u(rng) * 1.5f};
            b.radius = 0.3f + 0.2f * unit(rng);
            b.maxSpeed = 1.5f;
            b.priority = i % 3 == 0 ? 0.5f : unit(rng);
            b.mobile = i % 11 != 0;
            bodies.push_back(b);
        }
        OrcaSolver solver;
        solver.settings.neighbourDistance = 1.6f;
        solver.settings.maxNeighbours = 6 + static_cast<int>(seed);
        solver.settings.timeHorizon = 1.0f;
        const float dt = 0.02f;
        std::vector<Vector2> v(bodies.size());
        solver.Solve(bodies, dt, v);
        for (size_t i = 0; i < bodies.size(); ++i) {
            const Vector2 want = bodies[i].mobile ? Reference(bodies, i, solver.settings, dt) : bodies[i].velocity;
            EXPECT_EQ(v[i].x, want.x) << "seed " << seed << " body " << i;
            EXPECT_EQ(v[i].y, want.y) << "seed " << seed << " body " << i;
        }
    }
}

// Where the half-planes of a packed crowd leave nothing, the solver takes the velocity that
// breaks them least; the rounding of that program (nearly parallel lines meet far away) must
// still never send a body faster than its top speed.
TEST(OrcaSolver, NoVelocityAboveTheTopSpeed) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> u(-1.0f, 1.0f), unit(0.0f, 1.0f);
        std::vector<OrcaBody> bodies;
        for (int i = 0; i < 600; ++i) {
            OrcaBody b;
            b.position = {u(rng) * 3.0f, u(rng) * 3.0f};  // several deep where they overlap
            b.maxSpeed = 0.8f + 0.3f * unit(rng);
            b.velocity = Vector2{u(rng), u(rng)} * (b.maxSpeed * 0.7f);
            b.preferred = Vector2{0.0f, i % 2 == 0 ? 1.0f : -1.0f} * b.maxSpeed;  // through the others
            b.radius = 0.35f + 0.1f * unit(rng);
            b.priority = unit(rng);
            b.mobile = true;
            bodies.push_back(b);
        }
        OrcaSolver solver;
        solver.settings.neighbourDistance = 1.6f;
        solver.settings.maxNeighbours = 6;
        solver.settings.timeHorizon = 1.0f;
        std::vector<Vector2> v(bodies.size());
        solver.Solve(bodies, 0.02f, v);
        for (size_t i = 0; i < bodies.size(); ++i) {
            EXPECT_LE(v[i].magnitude(), bodies[i].maxSpeed * (1.0f + 1e-6f)) << "seed " << seed << " body " << i;
        }
    }
}

// A solver remembers, per body, how far its nearest neighbours were, and starts the next search
// there. When bodies leave and the rest close up (RemoveBodies), each guess must move with its
// body; whatever the guesses, a solve gives exactly what a new solver gives for the same bodies.
TEST(OrcaSolver, BodiesThatLeaveChangeNoResult) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f), unit(0.0f, 1.0f);
    std::vector<OrcaBody> bodies;
    for (int i = 0; i < 400; ++i) {
        OrcaBody b;
        // Packed on one side, sparse on the other, so that neighbouring places in the order
        // have very different reaches.
        const float spread = i % 2 == 0 ? 3.0f : 12.0f;
        b.position = {u(rng) * spread, u(rng) * spread};
        b.maxSpeed = 1.0f;
        b.velocity = Vector2{u(rng), u(rng)} * 0.5f;
        b.preferred = Vector2{u(rng), u(rng)};
        b.radius = 0.3f + 0.1f * unit(rng);
        b.priority = unit(rng);
        b.mobile = i % 13 != 0;
        bodies.push_back(b);
    }
    OrcaSolver::Settings settings;
    settings.neighbourDistance = 1.6f;
    settings.maxNeighbours = 6;
    settings.timeHorizon = 1.0f;
    const float dt = 0.02f;
    OrcaSolver kept;
    kept.settings = settings;
    std::vector<Vector2> v(bodies.size());
    kept.Solve(bodies, dt, v);
    for (int round = 0; round < 3; ++round) {
        // Every body moves a little, and some leave from the front, the middle and the end.
        std::vector<bool> gone(bodies.size());
        for (size_t i = 0; i < bodies.size(); ++i) {
            gone[i] = i == 0 || i % 7 == static_cast<size_t>(round) || i + 1 == bodies.size();
        }
        kept.RemoveBodies([&gone](size_t i) { return static_cast<bool>(gone[i]); });
        std::vector<OrcaBody> left;
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (gone[i]) continue;
            left.push_back(bodies[i]);
            left.back().position += v[i] * dt;
        }
        bodies = left;
        v.assign(bodies.size(), {});
        kept.Solve(bodies, dt, v);
        OrcaSolver fresh;
        fresh.settings = settings;
        std::vector<Vector2> want(bodies.size());
        fresh.Solve(bodies, dt, want);
        for (size_t i = 0; i < bodies.size(); ++i) {
            EXPECT_EQ(v[i].x, want[i].x) << "round " << round << " body " << i;
            EXPECT_EQ(v[i].y, want[i].y) << "round " << round << " body " << i;
        }
    }
}
