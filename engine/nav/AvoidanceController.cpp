#include "engine/nav/AvoidanceController.h"

#include "engine/core/World.h"
#include "engine/nav/SteeringSystem.h"

namespace engine {

void AvoidanceController::OnEnable() { world().GetSystem<SteeringSystem>().Register(*this); }

void AvoidanceController::OnDisable() {
    if (system_ != nullptr) system_->Unregister(*this);
    system_ = nullptr;
}

}  // namespace engine
