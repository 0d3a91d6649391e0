/*
 * Runs small worlds of moving agents and checks that they arrive, keep apart, stay in bounds and
 * respect their top speed. A test fills a Field through Add, gives the agents destinations
 * directly or through a DestinationSetter, and then calls Run, which steps the world by 0.02 s at
 * a time. Run keeps the worst separation and the greatest relative speed in the Field, and these
 * accumulate over repeated calls, so a test may step one frame at a time to sample positions and
 * still judge the whole run at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/World.h"
#include "engine/nav/AvoidanceController.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/SteeringSystem.h"
#include "tests/support/QuietWorld.h"

using engine::AvoidanceController;
using engine::CloseToDestinationMode;
using engine::GameObject;
using engine::PathAgent;
using engine::Vector2;

namespace {

// The pointers refer to objects made through the Field's world, so a Unit may be copied freely but
// must not be used after its Field is gone. Changes made through a copy reach the same components.
struct Unit {
    GameObject* go = nullptr;
    PathAgent* agent = nullptr;
    AvoidanceController* avoid = nullptr;
    Vector2 pos() const { return go->transform()->position(); }
};

// A world of agents that records how close any two came, measured along their straight
// movement within each step (so a pass-through between two samples is still seen).
struct Field {
    engine::World world{testsupport::QuietWorld()};
    std::vector<Unit> units;
    // A ratio of 1 means two discs just touch and less means they overlap: with radii of 0.4 each,
    // 0.98 is a distance of 0.784 between centres. It stays infinite if no pair with avoidance
    // enabled was measured.
    float worstRatio = INFINITY;  // smallest (closest approach / sum of radii) seen
    float fastest = 0.0f;         // largest (distance moved in a step / what its top speed allows)

    // Add units between calls to Run, not during one: Run sizes its list of earlier positions
    // once, at its start.
    Unit Add(Vector2 at, float radius = 0.4f, float speed = 2.0f) {
        Unit u;
        u.go = world.CreateGameObject("u" + std::to_string(units.size()));
        u.go->transform()->SetPosition(at);
        u.agent = u.go->AddComponent<PathAgent>();
        u.agent->maxSpeed = speed;
        u.agent->endReachedDistance = 0.05f;
        u.avoid = u.go->AddComponent<AvoidanceController>();
        u.avoid->radius = radius;
        units.push_back(u);
        return u;
    }

    void Run(float seconds) {
        // Rounding, not truncating, keeps a quotient slightly below a whole number from losing a
        // step. Run(8) makes 400 steps and Run(0.02f) makes one.
        const int steps = static_cast<int>(std::lround(seconds / 0.02f));
        std::vector<Vector2> before(units.size());
        for (int s = 0; s < steps; ++s) {
            for (size_t i = 0; i < units.size(); ++i) before[i] = units[i].pos();
            world.Frame(0.02);
            for (size_t i = 0; i < units.size(); ++i) {
                const float moved = (units[i].pos() - before[i]).magnitude();
                // At speed 2 a step allows 0.04, so moving 0.04 gives 1. Units that stood still
                // are skipped, which also avoids dividing zero by zero for a top speed of 0.
                if (moved > 1e-6f) fastest = std::max(fastest, moved / (units[i].agent->maxSpeed * 0.02f));
            }
            for (size_t i = 0; i < units.size(); ++i) {
                // A unit with avoidance switched off may be walked through, so its pairs must not
                // count towards the worst ratio.
                if (!units[i].avoid->enabled()) continue;
                // Starting at i + 1 visits each pair once; 200 units still make 19,900 pairs a
                // step.
                for (size_t j = i + 1; j < units.size(); ++j) {
                    if (!units[j].avoid->enabled()) continue;
                    worstRatio = std::min(worstRatio, Closest(before[i], units[i].pos(), before[j], units[j].pos()) /
                                                          (units[i].avoid->radius + units[j].avoid->radius));
                }
            }
        }
    }

    // Closest distance of two points moving in straight lines from a0/b0 to a1/b1.
    static float Closest(Vector2 a0, Vector2 a1, Vector2 b0, Vector2 b1) {
        // Seen from a, b starts at p and moves by v during the step. The distance is least at t =
        // -p.v / v.v, clamped to the step itself. If a goes from x = -0.1 to 0.1 and b from 0.1 to
        // -0.1, then p = 0.2, v = -0.4 and t = 0.5, giving distance 0 although both ends of the
        // step show 0.2.
        Vector2 p = b0 - a0, v = (b1 - b0) - (a1 - a0);
        float vv = v.sqrMagnitude();
        // With almost no relative movement the division would blow up; the distance at the start
        // of the step serves instead.
        float t = vv > 1e-12f ? std::clamp(-Vector2::Dot(p, v) / vv, 0.0f, 1.0f) : 0.0f;
        return (p + v * t).magnitude();
    }
};

}  // namespace

TEST(Steering, TwoAgentsPassHeadOn) {
    Field f;
    Unit a = f.Add({-5, 0});
    Unit b = f.Add({5, 0});
    a.agent->SetDestination({5, 0});
    b.agent->SetDestination({-5, 0});
    // Ten units at speed 2 take 5 s in a straight line; the rest is time for the detour.
    f.Run(8);
    EXPECT_TRUE(a.agent->reachedDestination());
    EXPECT_TRUE(b.agent->reachedDestination());
    EXPECT_GT(f.worstRatio, 0.98f);
    EXPECT_LT(Vector2::Distance(a.pos(), {5, 0}), 0.1f);
}

TEST(Steering, ACrowdConvergingOnOnePointKeepsItsSeparation) {
    Field f;
    GameObject* rally = f.world.CreateGameObject("rally");
    for (int i = 0; i < 200; ++i) {
        float angle = static_cast<float>(i) * 6.2831853f / 200.0f;
        // Rings at 12, 13.2 and 14.4 keep agents with neighbouring numbers more than a diameter
        // apart. Where the circle closes, agents 198 and 0 share the inner ring at 3.6 degrees,
        // about 0.754 apart. That is a ratio of 0.94 from the start, so the bound checked below
        // has to lie under it.
        float ring = 12.0f + static_cast<float>(i % 3) * 1.2f;
        Unit u = f.Add({std::cos(angle) * ring, std::sin(angle) * ring}, 0.4f, 2.0f);
        u.agent->endReachedDistance = 0.5f;
        auto* setter = u.go->AddComponent<engine::DestinationSetter>();
        setter->target = rally->transform();
    }
    f.Run(20);
    EXPECT_GT(f.worstRatio, 0.9f) << "agents squeezed into each other";
    // 200 discs of radius 0.4 pack into a disc of radius about 6; a few may still be circling
    // the edge looking for a way in.
    std::vector<float> distances;
    for (const Unit& u : f.units) distances.push_back(u.pos().magnitude());
    std::sort(distances.begin(), distances.end());
    float mean = 0;
    for (float d : distances) mean += d / 200.0f;
    EXPECT_LT(mean, 5.5f) << "the crowd did not gather";
    // Sorted, entry 180 has 180 agents at or inside its distance, so up to 19 stragglers may lie
    // further out without failing the test.
    EXPECT_LT(distances[180], 8.0f) << "the crowd did not gather";
}

TEST(Steering, TheHigherPriorityGivesWayLess) {
    Field f;
    Unit bold = f.Add({-5, 0});
    Unit meek = f.Add({5, 0});
    bold.avoid->priority = 0.9f;
    meek.avoid->priority = 0.1f;
    bold.agent->SetDestination({5, 0});
    meek.agent->SetDestination({-5, 0});
    // Both walk along the x axis, so |y| is how far each was pushed aside. In the reference of
    // OrcaSolverTest.cpp, priorities 0.9 and 0.1 give shares of 0.1 and 0.9 of the avoidance.
    float boldSide = 0, meekSide = 0;
    for (int i = 0; i < 400; ++i) {
        f.Run(0.02f);
        boldSide = std::max(boldSide, std::fabs(bold.pos().y));
        meekSide = std::max(meekSide, std::fabs(meek.pos().y));
    }
    EXPECT_GT(f.worstRatio, 0.98f);
    EXPECT_GT(meekSide, 0.5f);
    EXPECT_LT(boldSide, meekSide * 0.4f);
}

TEST(Steering, CloseToDestinationModes) {
    struct Case {
        CloseToDestinationMode mode;
        float expectedDistance;
    };
    for (const Case& c : {Case{CloseToDestinationMode::Stop, 1.5f},
                          Case{CloseToDestinationMode::ContinueToExactDestination, 0.0f}}) {
        Field f;
        Unit u = f.Add({0, 0}, 0.4f, 3.0f);
        u.agent->endReachedDistance = 1.5f;
        u.agent->whenCloseToDestination = c.mode;
        u.agent->SetDestination({10, 0});
        // At speed 3 the unit has covered at most 6 of 10 after 2 s, leaving 4, which is still
        // outside the end distance of 1.5. Three more seconds are enough for either mode to
        // finish.
        f.Run(2);
        EXPECT_FALSE(u.agent->reachedDestination());
        f.Run(3);
        EXPECT_TRUE(u.agent->reachedDestination());
        EXPECT_NEAR(u.agent->remainingDistance(), c.expectedDistance, 0.01f);
        EXPECT_NEAR(Vector2::Distance(u.pos(), {10, 0}), c.expectedDistance, 0.01f);
        EXPECT_LT(u.agent->velocity().magnitude(), 1e-3f);
    }
}

TEST(Steering, AgentsThatCannotMoveAreWalkedAround) {
    Field f;
    Unit post = f.Add({0, 0}, 0.5f);
    post.agent->canMove = false;
    // The post has somewhere to go, so its standing still must come from canMove and not from
    // lacking a destination.
    post.agent->SetDestination({0, -10});
    // The small offset in y keeps the walker from aiming exactly at the post's centre, so one side
    // is the shorter way round.
    Unit walker = f.Add({-5, 0.05f});
    walker.agent->SetDestination({5, 0});
    f.Run(8);
    EXPECT_EQ(post.pos(), Vector2(0, 0));
    EXPECT_GT(f.worstRatio, 0.98f);
    EXPECT_TRUE(walker.agent->reachedDestination());
}

TEST(Steering, WithoutAvoidanceAgentsWalkStraightThrough) {
    Field f;
    Unit a = f.Add({-3, 0});
    Unit b = f.Add({3, 0});
    a.agent->SetDestination({3, 0});
    b.agent->SetDestination({-3, 0});
    a.avoid->SetEnabled(false);  // as a reviving unit does: the others pass through it
    float maxSide = 0, closest = INFINITY;
    for (int i = 0; i < 200; ++i) {
        f.Run(0.02f);
        maxSide = std::max({maxSide, std::fabs(a.pos().y), std::fabs(b.pos().y)});
        closest = std::min(closest, Vector2::Distance(a.pos(), b.pos()));
    }
    // Exactly zero, not nearly: any sideways push on either agent would show here.
    EXPECT_EQ(maxSide, 0.0f);
    // The two close by 0.08 a step, so the sample nearest the meeting point can miss it by about
    // 0.04, well under the bound.
    EXPECT_LT(closest, 0.1f);
    // Switched on again (the unit has revived), it is steered around the other once more.
    a.avoid->SetEnabled(true);
    // They have swapped sides by now, so each is sent back through the other.
    a.agent->SetDestination({-3, 0});
    b.agent->SetDestination({3, 0});
    // Without this reset the earlier walk-through would still hold the minimum and fail the check
    // below.
    closest = INFINITY;
    float longestStep = 0;
    for (int i = 0; i < 300; ++i) {
        const Vector2 was = a.pos();
        f.Run(0.02f);
        closest = std::min(closest, Vector2::Distance(a.pos(), b.pos()));
        longestStep = std::max(longestStep, Vector2::Distance(was, a.pos()));
    }
    EXPECT_GT(closest, 0.75f);  // two radii of 0.4, less a little rounding
    EXPECT_LE(longestStep, 2.0f * 0.02f + 1e-4f);  // moved once a step, at its own speed
    EXPECT_TRUE(a.agent->reachedDestination());
}

TEST(Steering, AgentsStayInsideTheBounds) {
    Field f;
    f.world.GetSystem<engine::SteeringSystem>().SetBounds(engine::Rect(-10, -21, 20, 42));
    std::vector<Unit> all;
    for (int i = 0; i < 20; ++i) {
        Unit u = f.Add({static_cast<float>(i) - 9.5f, 20}, 0.4f, 3);
        u.agent->SetDestination({u.pos().x * 3, 40});  // every one wants out over the top or the side
        all.push_back(u);
    }
    f.Run(5);
    for (const Unit& u : all) {
        // The bounds hold the whole disc, not just its centre: y may reach 21 - 0.4 = 20.6 and x
        // 9.6 either way.
        EXPECT_LE(u.pos().y, 21 - 0.4f + 1e-4f);
        EXPECT_LE(std::fabs(u.pos().x), 10 - 0.4f + 1e-4f);
    }
    EXPECT_GT(f.worstRatio, 0.9f);
}

TEST(Steering, NothingTunnelsAtChargeSpeed) {
    struct Case {
        const char* name;
        void (*setup)(Field&);
    };
    // At speed 15 a step covers 0.3, so two chargers close by 0.6, the sum of their radii.
    // Comparing positions only at the ends of steps could miss an overlap, which is why worstRatio
    // is measured along the movement.
    const std::vector<Case> cases = {
        {"a charger into a standing unit",
         [](Field& f) {
             Unit post = f.Add({0, 0}, 0.3f);
             post.agent->canMove = false;
             Unit fast = f.Add({-6, 0}, 0.3f, 15);
             fast.agent->SetDestination({6, 0});
         }},
        {"two chargers head-on",
         [](Field& f) {
             Unit a = f.Add({-6, 0}, 0.3f, 15);
             Unit b = f.Add({6, 0}, 0.3f, 15);
             a.agent->SetDestination({6, 0});
             b.agent->SetDestination({-6, 0});
         }},
        {"a charger through a block of slow units",
         [](Field& f) {
             for (int x = 0; x < 5; ++x) {
                 for (int y = -3; y <= 3; ++y) {
                     Unit u = f.Add({static_cast<float>(x), static_cast<float>(y) * 1.2f}, 0.4f, 1.5f);
                     // Its own position as destination makes the unit stand, yet unlike the post
                     // above it is still free to give way.
                     u.agent->SetDestination(u.pos());
                 }
             }
             Unit fast = f.Add({-8, 0}, 0.4f, 15);
             fast.agent->SetDestination({12, 0});
         }},
    };
    for (const Case& c : cases) {
        Field f;
        c.setup(f);
        f.Run(3);
        EXPECT_GT(f.worstRatio, 0.9f) << c.name;
    }
}

// However packed the crowd, and wherever an agent starts, no agent moves further in a step than its
// top speed allows: not when the half-planes of a dense crowd leave nothing and the solver takes
// the least bad velocity, nor when an agent starts outside the bounds (it walks back in).
TEST(Steering, NoAgentMovesFasterThanItsSpeedAllows) {
    struct Case {
        const char* name;
        int agents;
        float spread;  // agents start in [-spread, spread] x [-spread, spread] + offset
        Vector2 offset;
    };
    const Case cases[] = {
        {"a packed crowd pressed against the bounds", 400, 3.0f, {0, 0}},
        {"a crowd partly outside the bounds", 200, 3.0f, {0, 6}},
    };
    for (const Case& c : cases) {
        Field f;
        auto& steering = f.world.GetSystem<engine::SteeringSystem>();
        steering.settings().timeHorizon = 1.0f;
        steering.settings().neighbourDistance = 1.6f;
        steering.settings().maxNeighbours = 6;
        // The box is 8 by 8, an area of 64, while 400 discs of radius 0.35 or more cover at least
        // 154. They cannot fit without overlapping, so this test judges speed and not separation.
        // In the second case the offset starts agents at y from 3 to 9, on both sides of the upper
        // bound at 4.
        steering.SetBounds(engine::Rect(-4, -4, 8, 8));
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(-c.spread, c.spread), unit(0.0f, 1.0f);
        for (int i = 0; i < c.agents; ++i) {
            Unit a = f.Add(Vector2{u(rng), u(rng)} + c.offset, 0.35f + 0.1f * unit(rng), 0.8f + 0.3f * unit(rng));
            a.agent->SetDestination({a.pos().x, i % 2 == 0 ? 30.0f : -30.0f});  // through the others
        }
        f.Run(3);
        EXPECT_LE(f.fastest, 1.0f + 1e-3f) << c.name;
    }
}

TEST(Steering, DestinationSetterFollowsItsTarget) {
    Field f;
    Unit u = f.Add({0, 0}, 0.4f, 2);
    GameObject* marker = f.world.CreateGameObject("marker");
    marker->transform()->SetPosition({4, 0, 0});
    auto* setter = u.go->AddComponent<engine::DestinationSetter>();
    setter->target = marker->transform();
    // One second at speed 2 brings the unit halfway to the marker at x = 4, so the move below
    // changes its target in mid-walk.
    f.Run(1);
    EXPECT_NEAR(u.pos().x, 2, 0.05f);
    marker->transform()->SetPosition({2, 4, 0});
    f.Run(3);
    EXPECT_TRUE(u.agent->reachedDestination());
    EXPECT_LT(Vector2::Distance(u.pos(), {2, 4}), 0.1f);

    setter->target = nullptr;  // a reviving unit: its destination is cleared and it stands
    // The marker moves on after being let go, so a setter that still followed it would carry the
    // unit away from (2, 4).
    marker->transform()->SetPosition({-5, 0, 0});
    f.Run(1);
    EXPECT_FALSE(u.agent->hasDestination());
    EXPECT_LT(Vector2::Distance(u.pos(), {2, 4}), 0.1f);
    EXPECT_EQ(u.agent->velocity(), Vector2(0, 0));

    setter->target = marker->transform();
    // The target is not reset by hand here: once the marker is destroyed, the setter must clear
    // the destination just as it does for a null target.
    engine::Destroy(marker);
    f.Run(0.5f);
    EXPECT_FALSE(u.agent->hasDestination());
}
