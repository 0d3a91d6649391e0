/*
 * Ties a collider to physics while it is enabled, and works out its world shape afresh from the
 * transform on each call.
 */
#include "engine/physics/Collider2D.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

namespace engine {

void Collider2D::Describe(TypeBuilder<Collider2D>& t) {
    t.Field("offset", &Collider2D::offset).Field("isTrigger", &Collider2D::isTrigger);
}

int Collider2D::layer() const { return gameObject()->layer(); }

Shape2D Collider2D::worldShape() const {
    const Transform& t = *transform();
    return ComputeShape(t, t.position());
}

void Collider2D::SyncShape() {
    // Null while disabled: physics then holds no copy to refresh.
    if (physics_ != nullptr) physics_->SyncCollider(*this);
}

void Collider2D::OnEnable() {
    physics_ = &world().GetSystem<Physics2D>();
    physics_->Register(*this);
}

void Collider2D::OnDisable() {
    // Null too if physics was destroyed first, since its destructor clears this link.
    if (physics_ != nullptr) physics_->Unregister(*this);
    physics_ = nullptr;
}

}  // namespace engine
