/*
 * Turns a destination into a straight-line velocity and tracks how far is left. In each step
 * SteeringSystem asks for the preferred velocity before it moves a mobile agent, then passes the
 * position reached to UpdateProgress. Enabling registers the agent there, and disabling undoes it.
 */
#include "engine/nav/PathAgent.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/nav/SteeringSystem.h"

namespace engine {

namespace {
// Rounding slack for "within the end distance", so an agent that stopped exactly on it counts.
constexpr float kReachSlack = 1e-4f;
}  // namespace

void PathAgent::Describe(TypeBuilder<PathAgent>& t) {
    t.Field("canMove", &PathAgent::canMove)
        .Field("maxSpeed", &PathAgent::maxSpeed).Range(ranges::kSpeed)
        .Field("endReachedDistance", &PathAgent::endReachedDistance).Range(ranges::kDistance)
        .Field("whenCloseToDestination", &PathAgent::whenCloseToDestination);
}

void PathAgent::SetDestination(Vector2 destination) {
    destination_ = destination;
    hasDestination_ = true;
}

// The remaining distance and reached flag keep their old values until the next UpdateProgress.
void PathAgent::ClearDestination() { hasDestination_ = false; }

Vector2 PathAgent::PreferredVelocity(Vector2 position, float dt) const {
    if (!hasDestination_) return {};
    const Vector2 d = destination_ - position;
    const float dist = d.magnitude();
    // Keeps the division by dist below away from zero.
    if (dist <= 1e-6f) return {};
    float speed;
    if (whenCloseToDestination == CloseToDestinationMode::Stop) {
        if (dist <= endReachedDistance + kReachSlack) return {};
        // With maxSpeed 1, end distance 0.2 and dt 0.02, a distance of 0.21 gives 0.01 / 0.02 =
        // 0.5, so the step doesn't overshoot.
        speed = std::min(maxSpeed, (dist - endReachedDistance) / dt);  // stop on the end distance
    } else {
        speed = std::min(maxSpeed, dist / dt);  // stop on the destination itself
    }
    return d * (speed / dist);
}

void PathAgent::UpdateProgress(Vector2 position) {
    if (!hasDestination_) {
        remaining_ = INFINITY;
        reached_ = false;
        return;
    }
    remaining_ = Vector2::Distance(destination_, position);
    // Holds in both modes, so an agent continuing to the exact destination counts as reached while
    // still walking.
    reached_ = remaining_ <= endReachedDistance + kReachSlack;
}

void PathAgent::OnEnable() { world().GetSystem<SteeringSystem>().Register(*this); }

void PathAgent::OnDisable() {
    // Null when the system was destroyed first, since its destructor clears this pointer.
    if (system_ != nullptr) system_->Unregister(*this);
    system_ = nullptr;
}

}  // namespace engine
