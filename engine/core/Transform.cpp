/*
 * Composes world placement from local values by climbing the parent chain, and turns world values
 * back into local ones when they are set. Nothing in the world frame is stored, so moving a parent
 * needs no work on its children. The cached plain_ flags let reads skip the quaternion work, which
 * holds only while each change of rotation or scale refreshes them. Changes go through
 * NoteChanged, which queues the transform on its scene while trackedBelow_ is not zero, so
 * reparenting has to carry those counts along.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

// Most parents only carry their children along (a pool, a group, a unit): no turn and no scale
// anywhere up the hierarchy. Points pass through those with a plain sum, which gives exactly
// what the full composition gives and spares the quaternion work on every read.
bool Transform::ComputePlain() const {
    return localRotation_.x == 0.0f && localRotation_.y == 0.0f && localRotation_.z == 0.0f &&
           localRotation_.w == 1.0f && localScale_.x == 1.0f && localScale_.y == 1.0f && localScale_.z == 1.0f;
}

// Needs a parent; position() handles the root case first. The parent's TransformPoint calls
// position() again, so this climbs one level at a time.
Vector3 Transform::ComposedPosition() const { return parent_->TransformPoint(localPosition_); }

void Transform::SetPosition(Vector3 p) {
    if (parent_ == nullptr) {
        localPosition_ = p;
    } else if (parent_->parent_ == nullptr && parent_->plain_) {
        // Valid only under a plain root, whose world position is its local position.
        localPosition_ = p - parent_->localPosition_;  // what the inverse comes to there
    } else {
        localPosition_ = parent_->InverseTransformPoint(p);
    }
    NoteChanged();
}

Quaternion Transform::rotation() const {
    if (parent_ == nullptr) return localRotation_;
    // Recurses to the root; a plain transform adds no turn, so its multiplication is skipped.
    return plain_ ? parent_->rotation() : parent_->rotation() * localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ = parent_ != nullptr ? Quaternion::Inverse(parent_->rotation()) * q : q;
    plain_ = ComputePlain();
    NoteChanged();
}

Vector3 Transform::lossyScale() const {
    // A plain transform's own scale is one, which leaves its parent's as it is.
    if (parent_ == nullptr) return localScale_;
    return plain_ ? parent_->lossyScale() : Vector3::Scale(parent_->lossyScale(), localScale_);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    if (IsPlainInWorld()) return position() + local;
    // Scale first, then turn, then shift; InverseTransformPoint undoes these in the opposite
    // order.
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    if (IsPlainInWorld()) return world - position();
    Vector3 s = lossyScale();
    Vector3 v = Quaternion::Inverse(rotation()) * (world - position());
    // An axis scaled to zero has no inverse, so it gives 0 rather than infinity. With scale 2 and
    // position x 10, unrotated, world x 14 gives (14 - 10) / 2 = 2.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(v.x, s.x), safeDiv(v.y, s.y), safeDiv(v.z, s.z)};
}

bool Transform::IsPlainInWorld() const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (!t->plain_) return false;
    }
    return true;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent != nullptr) {
        if (newParent == this || newParent->IsChildOf(this)) return;  // no cycles
        if (&newParent->scene() != &scene()) return;                  // stays in its own scene
    }
    // World values must be read before parent_ changes, since they are composed through the old
    // parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    GameObject* go = gameObject();
    Scene& sc = scene();
    const int64_t tracked = trackedBelow_;
    if (parent_ != nullptr) {
        // The old ancestors lose this subtree's trackers and the new ones gain them. This
        // transform's own count stays the same, so the NoteChanged below still sees it.
        if (tracked != 0) parent_->AddTrackedBelow(-tracked);
        std::erase(parent_->children_, this);
    }
    parent_ = newParent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
        if (tracked != 0) parent_->AddTrackedBelow(tracked);
    }
    NoteChanged();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent_ != nullptr ? parent_->lossyScale() : Vector3::one();
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        // Dividing by the new parent's scale keeps the world scale: 6 under a parent of 2 becomes
        // a local 3.
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
        plain_ = ComputePlain();
    }
    bool parentActive = parent_ == nullptr || parent_->gameObject()->activeInHierarchy();
    // Activity comes last, when the new parent is in place; a destroyed object stays inactive
    // under an active parent.
    sc.PropagateActive(go, parentActive && go->activeSelf() && !go->IsDestroyed());
}

void Transform::AddTracking() {
    ++trackCount_;
    AddTrackedBelow(1);
}

void Transform::RemoveTracking() {
    // A surplus call is ignored, so it cannot take trackers of other transforms out of the
    // parents' counts.
    if (trackCount_ == 0) return;
    --trackCount_;
    AddTrackedBelow(-1);
}

void Transform::AddTrackedBelow(int64_t delta) {
    for (Transform* t = this; t != nullptr; t = t->parent_) {
        t->trackedBelow_ = static_cast<uint32_t>(static_cast<int64_t>(t->trackedBelow_) + delta);
    }
}

void Transform::QueueChange() {
    // NoteChanged tests this flag, so further changes add no second entry while it is set.
    changeQueued_ = true;
    scene().changedTransforms_.push_back(this);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& v = parent_->children_;
    std::erase(v, this);
    // The clamp uses the size without this child: among 4 siblings, index 10 becomes 3, the last
    // place.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_ == nullptr) return;
    SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

// Follows the first live child of each name and never backtracks to a later namesake. An empty
// path returns this transform, and a missing name ends the search with nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur != nullptr) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (!c->gameObject()->IsDestroyed() && c->gameObject()->name() == part) {
                next = c;
                break;
            }
        }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

}  // namespace engine
