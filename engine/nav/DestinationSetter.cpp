#include "engine/nav/DestinationSetter.h"

#include "engine/core/World.h"
#include "engine/nav/SteeringSystem.h"

namespace engine {

void DestinationSetter::OnEnable() { world().GetSystem<SteeringSystem>().Link(*this); }

void DestinationSetter::OnDisable() {
    if (SteeringSystem* s = world().FindSystem<SteeringSystem>()) s->Unlink(*this);
}

}  // namespace engine
