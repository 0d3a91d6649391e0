/*
 * Hands each steering component type to the caller's registry through one templated call, and
 * keeps no state between calls.
 */
#include "engine/nav/NavContentTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/nav/AvoidanceController.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/PathAgent.h"

namespace engine {

void RegisterNavContentTypes(TypeRegistry& types) {
    types.Register<PathAgent>();
    types.Register<DestinationSetter>();
    types.Register<AvoidanceController>();
}

}  // namespace engine
