#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class World;

// The behaviours that override one per-frame hook, in the order they were enabled. Removal
// leaves a hole that is closed after the pass, so the list can change while it is walked:
// a behaviour enabled during a pass waits for the next one.
class HookList {
public:
    explicit HookList(int slot) : slot_(slot) {}
    void Add(Behaviour* b);
    void Remove(Behaviour* b);
    template <class F>
    void ForEach(F&& call);
    size_t size() const { return items_.size() - holes_; }

private:
    void Compact();
    // "FixedUpdate", "Update" or "LateUpdate", for the checks' messages.
    const char* hookName() const;
    std::vector<Behaviour*> items_;
    size_t holes_ = 0;
    int depth_ = 0;
    int slot_;
};

// All game objects of one world, or the dormant objects of a template library (a scene
// without a world: its objects never run a hook, they are only cloned).
class Scene {
public:
    explicit Scene(World* world, std::string name = "Scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool live() const { return world_ != nullptr; }
    World* world() const { return world_; }

    // A new, active, empty game object (under the parent, if one is given).
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);

    // Clones a game object and its whole hierarchy into this scene (the original may live in
    // another scene, such as a template library). Components are copied field by field,
    // references into the cloned tree are pointed at the clone, and then the clone comes to
    // life (Awake, OnEnable) if it is active. Keeps the original's local placement.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // The same, placed at a world position and rotation.
    GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);

    // Clones several trees at once (the root objects of a scene file), so references between
    // them point at the clones too. None comes to life before all are built; then they wake in
    // the given order.
    std::vector<GameObject*> InstantiateAll(const std::vector<const GameObject*>& originals);

    // Destroys at once for hooks, events and references; memory goes at the end of the frame.
    void Destroy(GameObject* go);
    void Destroy(Component* c);
    // Destroys every object of the scene.
    void DestroyAll();
    // Frees the memory of destroyed objects (the world does this at the end of every frame).
    void FlushDestroyed();

    // Root objects in creation order (destroyed ones left out).
    std::vector<GameObject*> RootObjects() const;
    // The first object with the name (a path "A/B" walks down from a root); active only
    // unless asked.
    GameObject* Find(std::string_view path, bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    size_t objectCount() const { return objects_.size(); }

    // The tracked transforms that changed (see Transform::AddTracking), for the one system
    // that keeps copies of world placements. DrainTransformChanges calls visit(Transform&) for
    // every tracked transform at or below a changed one (possibly more than once) and empties
    // the list; visit must not change the hierarchy. Discard empties it without visiting.
    size_t pendingTransformChanges() const { return changedTransforms_.size(); }
    template <class F>
    void DrainTransformChanges(F&& visit);
    void DiscardTransformChanges();

    // Frame points, called by the world.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;

    void PropagateActive(GameObject* go, bool active);
    void DestroyTree(GameObject* go);
    void OnBecameLive(Behaviour* b);
    void OnStoppedLive(Behaviour* b);
    GameObject* CloneTree(const GameObject& src, Transform* parent, CloneMap& map,
                          std::vector<Component*>& cloned);
    // A world placement for a clone's root.
    struct Placement {
        Vector3 position;
        Quaternion rotation;
    };
    // Both Instantiates: the tree cloned, its root placed (when `at` is given), references
    // remapped, then brought to life.
    GameObject* InstantiateAt(const GameObject& original, Transform* parent, const Placement* at);

    template <class F>
    static void VisitTrackedBelow(Transform* t, F& visit);

    World* world_;
    std::string name_;
    std::vector<Transform*> changedTransforms_;
    std::vector<Transform*> drainScratch_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> pendingFreeObjects_;
    std::vector<Component*> pendingFreeComponents_;
    std::vector<Behaviour*> startQueue_;
    HookList fixedList_{0};
    HookList updateList_{1};
    HookList lateList_{2};
    bool destroyingAll_ = false;
};

template <class F>
void HookList::ForEach(F&& call) {
    // A pass inside the same pass would walk a list it is changing under itself.
    ENGINE_CHECK(depth_ == 0, std::string("the ") + hookName() + " pass was entered again from inside itself");
    ++depth_;
    // The behaviours lie apart in memory (thousands of units' components in a battle): each is
    // fetched a few calls before its turn, so that its call does not wait for memory.
    constexpr size_t kAhead = 8;
    for (size_t i = 0, n = items_.size(); i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(items_[i + kAhead]);
        Behaviour* b = items_[i];
        if (b != nullptr && b->started_) call(b);
    }
    if (--depth_ == 0 && holes_ > 0) Compact();
}

template <class F>
void Scene::VisitTrackedBelow(Transform* t, F& visit) {
    if (t->trackedBelow_ == 0) return;
    if (t->trackCount_ != 0) visit(*t);
    if (t->trackedBelow_ == t->trackCount_) return;
    for (Transform* child : t->children_) VisitTrackedBelow(child, visit);
}

template <class F>
void Scene::DrainTransformChanges(F&& visit) {
    drainScratch_.clear();
    drainScratch_.swap(changedTransforms_);
    for (Transform* t : drainScratch_) t->changeQueued_ = false;
    for (Transform* t : drainScratch_) VisitTrackedBelow(t, visit);
    drainScratch_.clear();
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& go : objects_) {
        if (go->IsDestroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& go : objects_) {
        if (go->IsDestroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (T* c : go->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

}  // namespace engine
