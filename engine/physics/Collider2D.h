#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Shape2D.h"

namespace engine {

class Physics2D;
class Transform;
template <class T>
class TypeBuilder;

// The base of the 2D colliders: a shape on a game object that physics queries can find and
// that can take part in trigger contacts. Its layer is its game object's layer. A collider is
// known to physics exactly while it is active and enabled (switching it off, deactivating its
// object or destroying it takes it out at once, ending its contacts).
//
// Shape fields (offset, radius, size) are read from the collider when physics steps and
// whenever its transform changes; a query made right after changing only a shape field, with
// no step in between, sees the old shape until SyncShape() is called.
class Collider2D : public Behaviour {
public:
    // Designer fields.
    Vector2 offset;          // the shape's centre in the object's local space
    bool isTrigger = false;  // triggers report contacts (OnTriggerEnter2D / OnTriggerExit2D)

    int layer() const;
    // The shape where the transform puts it now.
    Shape2D worldShape() const;
    // The axis-aligned box around the shape, in world units.
    Rect bounds() const { return worldShape().Bounds(); }
    // The shape's centre in the world.
    Vector2 worldCenter() const { return worldShape().center; }
    bool OverlapPoint(Vector2 point) const { return worldShape().ContainsPoint(point); }
    // Tells physics that a shape field changed (see above).
    void SyncShape();

    void OnEnable() override;
    void OnDisable() override;

    // Content fields "offset" and "isTrigger" (the layer is the object's).
    static void Describe(TypeBuilder<Collider2D>& t);

protected:
    Collider2D() = default;
    // Copies the designer fields only; the link to physics belongs to the original.
    Collider2D(const Collider2D& o) : Behaviour(o), offset(o.offset), isTrigger(o.isTrigger) {}
    Collider2D& operator=(const Collider2D& o) {
        Behaviour::operator=(o);
        offset = o.offset;
        isTrigger = o.isTrigger;
        return *this;
    }
    // The world shape for a transform, given its world position (which callers have at hand:
    // it costs a walk up the parents to find).
    virtual Shape2D ComputeShape(const Transform& t, Vector3 position) const = 0;

private:
    friend class Physics2D;
    static constexpr uint32_t kNoSlot = 0xFFFFFFFFu;
    Physics2D* physics_ = nullptr;
    uint32_t slot_ = kNoSlot;
};

}  // namespace engine
