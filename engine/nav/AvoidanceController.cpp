/*
 * Ties a behaviour's enabled state to its registration with the world's SteeringSystem, and
 * describes its two designer fields with their ranges.
 */
#include "engine/nav/AvoidanceController.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/nav/SteeringSystem.h"

namespace engine {

void AvoidanceController::Describe(TypeBuilder<AvoidanceController>& t) {
    t.Field("radius", &AvoidanceController::radius).Range(ranges::kDistance).Field("priority", &AvoidanceController::priority).Range(ranges::kFraction);
}

void AvoidanceController::OnEnable() { world().GetSystem<SteeringSystem>().Register(*this); }

void AvoidanceController::OnDisable() {
    // Clearing system_ afterwards makes a repeated disable do nothing.
    if (system_ != nullptr) system_->Unregister(*this);
    system_ = nullptr;
}

}  // namespace engine
