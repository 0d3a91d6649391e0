#pragma once

// What a component header needs to declare its content description without pulling in the
// whole reflection: `static void Describe(engine::TypeBuilder<X>& t);`, defined in the .cpp
// (which includes engine/content/TypeBuilder.h).
namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
