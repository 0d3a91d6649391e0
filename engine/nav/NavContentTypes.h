#pragma once

namespace engine {

class TypeRegistry;

// Makes steering known to content: PathAgent, DestinationSetter and AvoidanceController.
void RegisterNavContentTypes(TypeRegistry& types);

}  // namespace engine
