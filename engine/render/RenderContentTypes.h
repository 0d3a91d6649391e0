#pragma once

namespace engine {

class TypeRegistry;

// Makes the rendering components known to content: Camera, the abstract Renderable,
// SpriteRenderer, SpriteMask, Animator, ParticleSystem and LineRenderer.
void RegisterRenderContentTypes(TypeRegistry& types);

}  // namespace engine
