/*
 * Adds the rendering components to a TypeRegistry, one Register call per type. Renderable has a
 * pure virtual Draw and cannot be created itself, yet it is registered too, ahead of
 * ParticleSystem, which derives from it.
 */
#include "engine/render/RenderContentTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderable.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderContentTypes(TypeRegistry& types) {
    types.Register<Camera>();
    types.Register<Renderable>();
    types.Register<SpriteRenderer>();
    types.Register<SpriteMask>();
    types.Register<Animator>();
    types.Register<ParticleSystem>();
    types.Register<LineRenderer>();
}

}  // namespace engine
