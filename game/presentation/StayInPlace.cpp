/*
 * Saves the world position on waking and writes it back in both FixedUpdate and LateUpdate,
 * undoing movement made in between.
 */
#include "game/presentation/StayInPlace.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"

namespace game {

void StayInPlace::Describe(engine::TypeBuilder<StayInPlace>&) {}

void StayInPlace::Awake() { originalPos = transform()->position(); }

void StayInPlace::FixedUpdate() { transform()->SetPosition(originalPos); }

void StayInPlace::LateUpdate() { transform()->SetPosition(originalPos); }

}  // namespace game
