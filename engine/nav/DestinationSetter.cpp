/*
 * Links the component to steering while it is enabled, and exposes its target to content.
 */
#include "engine/nav/DestinationSetter.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/nav/SteeringSystem.h"

namespace engine {

void DestinationSetter::Describe(TypeBuilder<DestinationSetter>& t) { t.Field("target", &DestinationSetter::target); }

void DestinationSetter::OnEnable() { world().GetSystem<SteeringSystem>().Link(*this); }

void DestinationSetter::OnDisable() {
    // The lookup can give null, and then the unlink is skipped.
    if (SteeringSystem* s = world().FindSystem<SteeringSystem>()) s->Unlink(*this);
}

}  // namespace engine
