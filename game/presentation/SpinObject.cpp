/*
 * Rotates its object a little each frame in proportion to the frame's length: at 360 degrees a
 * second and direction -1, a 0.1 second frame turns it by -36 degrees.
 */
#include "game/presentation/SpinObject.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

void SpinObject::Update() {
    transform()->RotateZ(world().time().deltaTime * RotateSpeed * static_cast<float>(RotateDirection));
}

void SpinObject::Describe(engine::TypeBuilder<SpinObject>& t) {
    t.Field("RotateSpeed", &SpinObject::RotateSpeed).Field("RotateDirection", &SpinObject::RotateDirection).Range(-1, 1);
}

}  // namespace game
