#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/nav/OrcaSolver.h"

namespace engine {

class AvoidanceController;
class DestinationSetter;
class PathAgent;
class Transform;

// Moves every PathAgent once per fixed step, with one ORCA solve for all agents in local
// avoidance. Made on first use with world.GetSystem<SteeringSystem>() (the first agent or
// avoidance controller to be enabled does it). A step, in order:
//   1. each agent's destination is read from its DestinationSetter;
//   2. every object with an enabled AvoidanceController becomes a body of the solver: agents
//      that can move are steered, the rest are obstacles. A body's current velocity includes
//      any move a script made to its transform since the last step (a charge, a push), so
//      others make way for it;
//   3. the solver picks the new velocities, and steered agents move by them (agents outside
//      avoidance walk straight at their preferred velocity); positions are kept inside the
//      bounds when bounds are set;
//   4. each agent's velocity, remaining distance and reached flag are updated.
// It runs before physics in the fixed step, so trigger contacts see where the agents went.
// Bodies are visited in the order they were enabled, and the solve itself does not depend on
// that order: a seeded battle moves the same way every run.
class SteeringSystem final : public WorldSystem {
public:
    static constexpr int kOrder = 90;

    explicit SteeringSystem(World& world) : WorldSystem(world) {}
    ~SteeringSystem() override;

    int order() const override { return kOrder; }
    void OnFixedStep() override { Step(world().time().fixedDeltaTime); }

    // Runs one step of dt seconds (the fixed step calls this).
    void Step(float dt);

    // The solver's look-ahead and neighbour search (see OrcaSolver::Settings).
    OrcaSolver::Settings& settings() { return solver_.settings; }
    // Keeps agents (their whole avoidance circle) inside a rectangle of the world.
    void SetBounds(const Rect& bounds) { solver_.SetBounds(bounds); }
    void ClearBounds() { solver_.ClearBounds(); }

    size_t agentCount() const { return agentCount_; }
    size_t avoidanceCount() const { return avoiderCount_; }

    // Called by the components.
    void Register(PathAgent& agent);
    void Unregister(PathAgent& agent);
    void Register(AvoidanceController& avoider);
    void Unregister(AvoidanceController& avoider);
    void Link(DestinationSetter& setter);
    void Unlink(DestinationSetter& setter);

private:
    void Compact();
    Vector2 Confine(Vector2 p, float radius) const;
    void MoveTo(PathAgent& agent, Transform& t, Vector2 from, Vector2 to, float dt);
    static void ReadDestination(PathAgent& agent);

    OrcaSolver solver_;
    std::vector<PathAgent*> agents_;
    std::vector<AvoidanceController*> avoiders_;
    size_t agentCount_ = 0;
    size_t avoiderCount_ = 0;
    bool holes_ = false;
    // Agents outside avoidance, in enabling order; made again after any (un)registration.
    std::vector<PathAgent*> solo_;
    bool linksChanged_ = true;
    std::vector<OrcaBody> bodies_;
    std::vector<AvoidanceController*> bodyOwners_;
    std::vector<Transform*> bodyTransforms_;
    std::vector<Vector2> velocities_;
};

}  // namespace engine
