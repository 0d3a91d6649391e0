#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// Position, rotation and scale of a game object, local to its parent, and its place in the
// hierarchy. World values are composed from the parents on every read.
class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        NoteChanged();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        plain_ = ComputePlain();
        NoteChanged();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        plain_ = ComputePlain();
        NoteChanged();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const {
        // Most objects hang under one plain object at the top (a factory, a pool): the
        // general composition comes to exactly this sum there.
        if (parent_ == nullptr) return localPosition_;
        if (parent_->parent_ == nullptr && parent_->plain_) return parent_->localPosition_ + localPosition_;
        return ComposedPosition();
    }
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // The scale in the world, the product of the scales up the hierarchy.
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    // Turns by an angle in degrees about the screen axis.
    void RotateZ(float degrees) { SetLocalRotation(localRotation_ * Quaternion::AngleZ(degrees)); }

    Transform* parent() const { return parent_; }
    // Moves under a new parent (nullptr: to the root). With worldPositionStays the object keeps
    // its place in the world; otherwise it keeps its local values. Activity follows the parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    // Finds a descendant by a path of names separated by '/' ("Body/HealthBar").
    Transform* Find(std::string_view path) const;

    // Change tracking, for systems that keep copies of world placements (physics). While a
    // transform is tracked, every change to its placement, to the placement of one of its
    // parents, to its parent, or to its game object's layer puts it on its scene's change list
    // (see Scene::DrainTransformChanges). Untracked transforms pay one comparison per change.
    // Calls nest: each AddTracking is undone by one RemoveTracking.
    void AddTracking();
    void RemoveTracking();
    bool isTracked() const { return trackCount_ > 0; }

private:
    friend class GameObject;
    friend class Scene;

    // No turn and no scale of its own (plain_ keeps the answer); IsPlainInWorld: nor anywhere above.
    bool ComputePlain() const;
    bool IsPlainInWorld() const;
    Vector3 ComposedPosition() const;
    void NoteChanged() {
        if (trackedBelow_ != 0 && !changeQueued_) QueueChange();
    }
    void QueueChange();
    // Adds delta to the tracked count of this transform and every parent above it.
    void AddTrackedBelow(int64_t delta);

    // The fields that reading and setting the position use come first, together (26 bytes), so
    // that they share a cache line.
    Transform* parent_ = nullptr;
    Vector3 localPosition_{};
    uint32_t trackedBelow_ = 0;  // trackers of this transform and everything below it
    bool plain_ = true;
    bool changeQueued_ = false;
    uint32_t trackCount_ = 0;  // trackers of this transform itself
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    std::vector<Transform*> children_;
};

}  // namespace engine
