#include "engine/nav/SteeringSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/nav/AvoidanceController.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/PathAgent.h"

namespace engine {

namespace {
// A scripted move longer than this in one step is a teleport (a respawn, a reset), not motion
// that neighbours should dodge.
constexpr float kTeleportDistance = 1.0f;
// How many iterations ahead the step prefetches the components it will read.
constexpr size_t kAhead = 8;
}  // namespace

SteeringSystem::~SteeringSystem() {
    for (PathAgent* a : agents_) {
        if (a == nullptr) continue;
        a->system_ = nullptr;
        a->index_ = -1;
        a->avoidance_ = nullptr;
        a->setter_ = nullptr;
    }
    for (AvoidanceController* c : avoiders_) {
        if (c == nullptr) continue;
        c->system_ = nullptr;
        c->index_ = -1;
        c->agent_ = nullptr;
    }
}

// ---- Registration ------------------------------------------------------------------------

void SteeringSystem::Register(PathAgent& agent) {
    if (agent.index_ >= 0) return;
    agent.system_ = this;
    agent.index_ = static_cast<int32_t>(agents_.size());
    agents_.push_back(&agent);
    ++agentCount_;
    linksChanged_ = true;
    agent.lastPosition_ = agent.transform()->position();
    agent.velocity_ = {};
    if (auto* av = agent.GetComponent<AvoidanceController>(); av != nullptr && av->index_ >= 0 && av->agent_ == nullptr) {
        av->agent_ = &agent;
        agent.avoidance_ = av;
    }
    if (auto* ds = agent.GetComponent<DestinationSetter>(); ds != nullptr && ds->isActiveAndEnabled()) {
        ds->agent_ = &agent;
        agent.setter_ = ds;
    }
}

void SteeringSystem::Unregister(PathAgent& agent) {
    if (agent.index_ < 0) return;
    agents_[static_cast<size_t>(agent.index_)] = nullptr;
    holes_ = true;
    linksChanged_ = true;
    --agentCount_;
    if (agent.avoidance_ != nullptr) agent.avoidance_->agent_ = nullptr;
    if (agent.setter_ != nullptr) agent.setter_->agent_ = nullptr;
    agent.avoidance_ = nullptr;
    agent.setter_ = nullptr;
    agent.index_ = -1;
    agent.velocity_ = {};
}

void SteeringSystem::Register(AvoidanceController& avoider) {
    if (avoider.index_ >= 0) return;
    avoider.system_ = this;
    avoider.index_ = static_cast<int32_t>(avoiders_.size());
    avoiders_.push_back(&avoider);
    ++avoiderCount_;
    linksChanged_ = true;
    avoider.hasLast_ = false;
    if (auto* agent = avoider.GetComponent<PathAgent>(); agent != nullptr && agent->index_ >= 0 && agent->avoidance_ == nullptr) {
        agent->avoidance_ = &avoider;
        avoider.agent_ = agent;
    }
}

void SteeringSystem::Unregister(AvoidanceController& avoider) {
    if (avoider.index_ < 0) return;
    avoiders_[static_cast<size_t>(avoider.index_)] = nullptr;
    holes_ = true;
    linksChanged_ = true;
    --avoiderCount_;
    if (avoider.agent_ != nullptr) avoider.agent_->avoidance_ = nullptr;
    avoider.agent_ = nullptr;
    avoider.index_ = -1;
}

void SteeringSystem::Link(DestinationSetter& setter) {
    if (auto* agent = setter.GetComponent<PathAgent>(); agent != nullptr && agent->index_ >= 0) {
        if (agent->setter_ != nullptr && agent->setter_ != &setter) agent->setter_->agent_ = nullptr;
        agent->setter_ = &setter;
        setter.agent_ = agent;
    }
}

void SteeringSystem::Unlink(DestinationSetter& setter) {
    if (setter.agent_ != nullptr && setter.agent_->setter_ == &setter) setter.agent_->setter_ = nullptr;
    setter.agent_ = nullptr;
}

void SteeringSystem::Compact() {
    if (!holes_) return;
    // The bodies of a solve are the avoiders in this order.
    solver_.RemoveBodies([this](size_t i) { return i >= avoiders_.size() || avoiders_[i] == nullptr; });
    std::erase(agents_, nullptr);
    std::erase(avoiders_, nullptr);
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->index_ = static_cast<int32_t>(i);
    for (size_t i = 0; i < avoiders_.size(); ++i) avoiders_[i]->index_ = static_cast<int32_t>(i);
    holes_ = false;
}

// ---- The step ----------------------------------------------------------------------------

Vector2 SteeringSystem::Confine(Vector2 p, float radius) const {
    if (!solver_.hasBounds()) return p;
    const Rect& b = solver_.bounds();
    auto clampAxis = [](float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) * 0.5f; };
    return {clampAxis(p.x, b.x + radius, b.xMax() - radius), clampAxis(p.y, b.y + radius, b.yMax() - radius)};
}

void SteeringSystem::MoveTo(PathAgent& agent, Transform& t, Vector2 from, Vector2 to, float dt) {
    // Never further than the top speed allows: an agent that starts outside the bounds walks
    // back in rather than jumping.
    const float reach = agent.maxSpeed * dt;
    const Vector2 step = to - from;
    if (step.sqrMagnitude() > reach * reach) to = from + step * (reach / step.magnitude());
    if (to != from) t.SetPosition({to.x, to.y, t.position().z});
    agent.velocity_ = (to - from) / dt;
    agent.lastPosition_ = to;
    agent.UpdateProgress(to);
}

void SteeringSystem::ReadDestination(PathAgent& a) {
    if (a.setter_ == nullptr) return;
    Transform* target = a.setter_->target.get();
    if (target != nullptr) {
        a.destination_ = target->position();
        a.hasDestination_ = true;
    } else {
        a.hasDestination_ = false;
    }
}

void SteeringSystem::Step(float dt) {
    if (!(dt > 0.0f)) return;
    Compact();

    // 1. and 2. Destinations and bodies, in one pass over the avoiders (each unit's components
    // are read once per pass, and there are many units). Agents outside avoidance read theirs
    // before anything moves too.
    bodies_.clear();
    bodyOwners_.clear();
    bodyTransforms_.clear();
    const size_t count = avoiders_.size();
    for (size_t i = 0; i < count; ++i) {
        // The units' components lie apart in memory: prefetch the avoidance controller a few
        // iterations ahead, and its transform and agent once the controller is in the cache.
        if (i + kAhead < count) {
            const auto* ahead = reinterpret_cast<const char*>(avoiders_[i + kAhead]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        if (i + kAhead / 2 < count) {
            const AvoidanceController* near = avoiders_[i + kAhead / 2];
            const auto* t = reinterpret_cast<const char*>(near->transform());
            __builtin_prefetch(t);
            __builtin_prefetch(t + 64);
            if (near->agent_ != nullptr) __builtin_prefetch(near->agent_);
        }
        // Then, one link at a time as each arrives, the agent's destination setter and the
        // transform it walks to (with its entry in the object table).
        if (i + kAhead / 4 < count) {
            if (const PathAgent* a = avoiders_[i + kAhead / 4]->agent_; a != nullptr && a->setter_ != nullptr) {
                __builtin_prefetch(&a->setter_->target);
            }
        }
        if (i + 1 < count) {
            if (const PathAgent* a = avoiders_[i + 1]->agent_; a != nullptr && a->setter_ != nullptr) {
                a->setter_->target.Prefetch();
            }
        }
        AvoidanceController* c = avoiders_[i];
        PathAgent* a = c->agent_;
        if (a != nullptr) ReadDestination(*a);
        Transform* t = c->transform();
        const Vector2 pos = t->position();
        Vector2 scripted;
        if (c->hasLast_) {
            scripted = pos - c->lastPosition_;
            if (scripted.sqrMagnitude() > kTeleportDistance * kTeleportDistance) scripted = {};
        }
        // Filled in place rather than built on the stack and copied: the copy would load the
        // narrow field stores back in wide pieces, which store-to-load forwarding cannot serve.
        OrcaBody& b = bodies_.emplace_back();
        b.position = pos;
        b.radius = c->radius;
        b.priority = c->priority;
        b.mobile = a != nullptr && a->canMove && a->maxSpeed > 0.0f;
        b.velocity = (b.mobile ? a->velocity_ : Vector2{}) + scripted / dt;
        if (b.mobile) {
            b.maxSpeed = a->maxSpeed;
            b.preferred = a->PreferredVelocity(pos, dt);
        }
        bodyOwners_.push_back(c);
        bodyTransforms_.push_back(t);
    }
    if (linksChanged_) {
        solo_.clear();
        for (PathAgent* a : agents_) {
            if (a->avoidance_ == nullptr) solo_.push_back(a);
        }
        linksChanged_ = false;
    }
    for (PathAgent* a : solo_) ReadDestination(*a);

    // 3. Solve and move.
    velocities_.resize(bodies_.size());
    solver_.Solve(bodies_, dt, velocities_);
    for (size_t i = 0; i < count; ++i) {
        // The solve has pushed the units' components out of the cache: as in the first pass,
        // the controller and transform are asked for a few bodies ahead, then the agent and the
        // transform's object (whose scene hears of the move).
        if (i + kAhead < count) {
            __builtin_prefetch(bodyOwners_[i + kAhead]);
            __builtin_prefetch(bodyTransforms_[i + kAhead]);
        }
        if (i + kAhead / 2 < count) {
            if (const PathAgent* a = bodyOwners_[i + kAhead / 2]->agent_; a != nullptr) __builtin_prefetch(a);
            __builtin_prefetch(bodyTransforms_[i + kAhead / 2]->gameObject());
        }
        AvoidanceController* c = bodyOwners_[i];
        const OrcaBody& b = bodies_[i];
        Vector2 at = b.position;
        if (b.mobile) {
            Vector2 to = Confine(b.position + velocities_[i] * dt, b.radius);
            MoveTo(*c->agent_, *bodyTransforms_[i], b.position, to, dt);
            at = to;
        } else if (c->agent_ != nullptr) {
            c->agent_->velocity_ = {};
            c->agent_->UpdateProgress(at);
        }
        c->lastPosition_ = at;
        c->hasLast_ = true;
    }
    // Agents outside avoidance walk straight.
    for (PathAgent* a : solo_) {
        Transform* t = a->transform();
        const Vector2 pos = t->position();
        if (!a->canMove || a->maxSpeed <= 0.0f) {
            a->velocity_ = {};
            a->UpdateProgress(pos);
            continue;
        }
        MoveTo(*a, *t, pos, Confine(pos + a->PreferredVelocity(pos, dt) * dt, 0.0f), dt);
    }
}

}  // namespace engine
