/*
 * Carries a scene's game objects from creation or cloning, through activation and the per-frame
 * hooks, to destruction and the freeing of memory. PropagateActive sends activation changes down
 * the transform tree and has the behaviours refresh their live state; live ones are held in the
 * hook lists and, until started, in the start queue, which the Run functions walk. Destruction has
 * two stages: objects and components are marked, silenced and queued at once, but their memory
 * stays valid until FlushDestroyed. Cloning builds whole trees dormant, remaps references through
 * a shared map, and only then wakes them. Hooks can change the scene in the middle of many of
 * these walks, hence the index loops, copied lists and repeated checks.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"

namespace engine {

// ---- HookList ----------------------------------------------------------------------------

const char* HookList::hookName() const {
    // These are the slot numbers Scene gives its three lists; the same number indexes hookIndex_
    // in each behaviour.
    switch (slot_) {
        case 0: return "FixedUpdate";
        case 1: return "Update";
        default: return "LateUpdate";
    }
}

// A behaviour records its place in each list; the list and the records must agree, or a
// removal would blank out another behaviour's entry.
#define ENGINE_CHECK_PLACE(b, i)                                                                    \
    ENGINE_CHECK(static_cast<size_t>(i) < items_.size() && items_[static_cast<size_t>(i)] == (b),  \
                 "the " + std::string(hookName()) + " list does not hold '" + (b)->name() +          \
                     "' at the place the behaviour records (" + std::to_string(i) + " of " +       \
                     std::to_string(items_.size()) + ")")

// A negative hookIndex_ means the behaviour is not in this list, so adding it twice changes
// nothing. An entry appended during a pass is not reached by it, because ForEach takes the length
// once at its start.
void HookList::Add(Behaviour* b) {
    if (b->hookIndex_[slot_] >= 0) {
        ENGINE_CHECK_PLACE(b, b->hookIndex_[slot_]);
        return;
    }
    b->hookIndex_[slot_] = static_cast<int32_t>(items_.size());
    items_.push_back(b);
}

// Blanks the entry instead of erasing it, so the places recorded by the other behaviours and the
// index of a running pass stay right.
void HookList::Remove(Behaviour* b) {
    int32_t i = b->hookIndex_[slot_];
    if (i < 0) return;
    ENGINE_CHECK_PLACE(b, i);
    items_[static_cast<size_t>(i)] = nullptr;
    b->hookIndex_[slot_] = -1;
    ++holes_;
    // Outside a pass, the holes are closed once they exceed a quarter of the entries: in a list of
    // 8, the second removal gives 2 * 4 = 8 and waits, the third gives 12 and compacts. During a
    // pass this would shift entries under ForEach, which compacts at its own end instead.
    if (depth_ == 0 && holes_ * 4 > items_.size()) Compact();
}

// Slides the remaining entries forward in place, keeping their order. The write place never passes
// the read place, so nothing unread is overwritten: [A, null, B] becomes [A, B], and B's record
// changes from 2 to 1.
void HookList::Compact() {
    size_t w = 0;
    for (Behaviour* b : items_) {
        if (b == nullptr) continue;
        b->hookIndex_[slot_] = static_cast<int32_t>(w);
        items_[w++] = b;
    }
    items_.resize(w);
    holes_ = 0;
}

#undef ENGINE_CHECK_PLACE

// ---- Scene -------------------------------------------------------------------------------

Scene::Scene(World* world, std::string name) : world_(world), name_(std::move(name)) {}

// The hooks run by DestroyAll still find the scene's members intact, since those go only after
// this body. With a world, FlushDestroyed also requires that the world allows freeing at this
// moment.
Scene::~Scene() {
    DestroyAll();
    FlushDestroyed();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject* go = objects_.back().get();
    if (parent != nullptr && &parent->scene() == this) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
    }
    bool parentActive = parent == nullptr || parent->gameObject()->activeInHierarchy();
    go->activeInHierarchy_ = parentActive;  // no components yet: nothing to wake
    return go;
}

void Scene::PropagateActive(GameObject* go, bool active) {
    // Also ends the walk at a subtree already in the wanted state, such as a child switched off by
    // its own flag while its parent wakes: nothing below it is touched.
    if (go->activeInHierarchy_ == active) return;
    go->activeInHierarchy_ = active;
    // Walked by index with the size read anew each time, because a hook may add components and
    // make the vector move its storage.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->type_->isBehaviour) static_cast<Behaviour*>(c)->RefreshLive();
        if (go->activeInHierarchy_ != active) return;  // a hook switched it back; that call took over
    }
    // A copy, because hooks run further down may add, remove or move children while this loop goes
    // on.
    std::vector<Transform*> children = go->transform_->children_;
    for (Transform* child : children) {
        GameObject* cg = child->gameObject();
        if (child->parent_ != go->transform_) continue;  // moved away by a hook
        PropagateActive(cg, active && cg->activeSelf_ && !cg->IsDestroyed());
        if (go->activeInHierarchy_ != active) return;
    }
}

// Enters the behaviour only in the lists of hooks its type has. started_ limits Start to one run
// however often the behaviour is enabled, and startQueued_ keeps it from standing in the queue
// twice.
void Scene::OnBecameLive(Behaviour* b) {
    const TypeInfo& t = *b->type_;
    if (t.hasFixedUpdate) fixedList_.Add(b);
    if (t.hasUpdate) updateList_.Add(b);
    if (t.hasLateUpdate) lateList_.Add(b);
    if (!b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        startQueue_.push_back(b);
    }
}

// Needs no check of the type, since Remove ignores a behaviour that is not in its list.
void Scene::OnStoppedLive(Behaviour* b) {
    fixedList_.Remove(b);
    updateList_.Remove(b);
    lateList_.Remove(b);
}

void Scene::RunStarts() {
    // Starts may enable more behaviours; those start in this same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i];
        if (b == nullptr) continue;
        if (b->started_ || !b->live_) {
            // Disabled before it started: it is queued again when it is next enabled.
            b->startQueued_ = false;
            continue;
        }
        b->startQueued_ = false;
        // Both flags are set before the call, so a behaviour that disables and enables itself
        // inside Start is not queued again.
        b->started_ = true;
        b->Start();
    }
    startQueue_.clear();
}

// ForEach passes over behaviours that have not started, so in all three passes one that goes live
// gets its first call only after RunStarts has reached it.
void Scene::RunFixedUpdate() {
    fixedList_.ForEach([](Behaviour* b) { b->FixedUpdate(); });
}

void Scene::RunUpdate() {
    updateList_.ForEach([](Behaviour* b) { b->Update(); });
}

void Scene::RunLateUpdate() {
    lateList_.ForEach([](Behaviour* b) { b->LateUpdate(); });
}

// Works in three passes over the tree: mark everything, take every behaviour out of action, then
// call OnDestroy. No OnDestroy therefore runs before the whole tree has been through the disabling
// pass.
void Scene::DestroyTree(GameObject* go) {
    // Mark the whole tree first, so hooks that look around see it as gone already.
    std::vector<GameObject*> tree{go};
    // The list grows while it is walked, which puts parents before their children. Children
    // already destroyed are left out, as they were queued for freeing earlier and must not be
    // queued twice.
    for (size_t i = 0; i < tree.size(); ++i) {
        for (Transform* child : tree[i]->transform_->children_) {
            if (!child->gameObject()->IsDestroyed()) tree.push_back(child->gameObject());
        }
    }
    for (GameObject* g : tree) {
        g->MarkDestroyed();
        for (auto& c : g->components_) c->MarkDestroyed();
    }
    for (GameObject* g : tree) {
        g->activeInHierarchy_ = false;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (!c->type_->isBehaviour) continue;
            auto* b = static_cast<Behaviour*>(c);
            b->RefreshLive();  // OnDisable, routines stopped
        }
    }
    for (GameObject* g : tree) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            // OnDestroy is the counterpart of Awake: a behaviour that never woke, such as one on
            // an object that was never active, does not get it.
            if (c->type_->isBehaviour && static_cast<Behaviour*>(c)->awoken_) {
                static_cast<Behaviour*>(c)->OnDestroy();
            }
        }
        g->pendingFree_ = true;
        pendingFreeObjects_.push_back(g);
    }
}

void Scene::Destroy(GameObject* go) {
    if (go == nullptr || go->IsDestroyed() || go->scene_ != this) return;
    DestroyTree(go);
}

void Scene::Destroy(Component* c) {
    if (c == nullptr || c->IsDestroyed()) return;
    // The transform is refused because scene code follows transform_ on every object without
    // testing it.
    if (dynamic_cast<Transform*>(c) != nullptr) {
        if (world_ != nullptr) {
            world_->log().Error("Cannot destroy the Transform of '" + c->name() +
                                "': destroy the game object instead");
        }
        return;
    }
    c->MarkDestroyed();
    if (c->type_->isBehaviour) {
        auto* b = static_cast<Behaviour*>(c);
        b->RefreshLive();
        if (b->awoken_) b->OnDestroy();
    }
    // The component stays in its object's list until the flush, so a loop over that list higher up
    // the call stack keeps its places.
    pendingFreeComponents_.push_back(c);
}

void Scene::DestroyAll() {
    destroyingAll_ = true;
    // The size is read on every turn, so root objects created by hooks during this loop are
    // destroyed as well. Children are skipped here because they go with their root.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (go->transform_->parent_ == nullptr && !go->IsDestroyed()) DestroyTree(go);
    }
    destroyingAll_ = false;
}

void Scene::FlushDestroyed() {
    // Inside a frame only the world frees, at its end: anything else may free an object the
    // frame is walking over or running a hook of.
    ENGINE_CHECK(world_ == nullptr || world_->MayFreeObjects(),
                 "Scene::FlushDestroyed was called inside a frame (from a hook, a routine or a system): objects "
                 "would be freed while the frame walks them; Destroy them instead, the world frees them at the "
                 "end of the frame");
    if (pendingFreeComponents_.empty() && pendingFreeObjects_.empty()) return;
    // Routines of these objects were stopped when they were destroyed; drop their frames now,
    // before the objects they point to go away.
    if (world_ != nullptr) world_->routines().Compact();
    if (!pendingFreeComponents_.empty()) {
        // The queue is emptied by the swap before anything is freed, so whatever the destructors
        // might queue waits for the next flush and does not disturb this loop.
        std::vector<Component*> comps;
        comps.swap(pendingFreeComponents_);
        for (Component* c : comps) {
            GameObject* go = c->gameObject();
            if (go->pendingFree_) continue;  // goes with its object
            std::erase_if(go->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
    }
    if (pendingFreeObjects_.empty()) return;
    // Entries of objects about to be freed must leave this list now, or the next drain or discard
    // would follow dangling pointers.
    if (!changedTransforms_.empty()) {
        std::erase_if(changedTransforms_, [](Transform* t) { return t->gameObject()->pendingFree_; });
    }
    std::vector<GameObject*> gos;
    gos.swap(pendingFreeObjects_);
    // Each parent that stays drops its freed children in one pass over its list: erasing them
    // one by one would be quadratic when a battle's thousands of pooled objects, all under the
    // factory, go at once.
    std::vector<Transform*> parents;
    for (GameObject* go : gos) {
        Transform* parent = go->transform_->parent_;
        if (parent != nullptr && !parent->gameObject()->pendingFree_) parents.push_back(parent);
    }
    // A parent was added once for each freed child; sorting brings the repeats together so that
    // unique can drop them, and [P, Q, P] ends as P and Q.
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (Transform* parent : parents) {
        std::erase_if(parent->children_, [](const Transform* child) { return child->gameObject()->pendingFree_; });
    }
    // Must come last: the steps above still read the transforms and flags of the objects freed
    // here. The remaining objects keep their creation order.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) { return g->pendingFree_; });
}

void Scene::DiscardTransformChanges() {
    // The flag is cleared along with the entry, as in DrainTransformChanges, so that it keeps
    // telling whether the transform is in the list.
    for (Transform* t : changedTransforms_) t->changeQueued_ = false;
    changedTransforms_.clear();
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& go : objects_) {
        if (!go->IsDestroyed() && go->transform_->parent_ == nullptr) out.push_back(go.get());
    }
    return out;
}

GameObject* Scene::Find(std::string_view path, bool includeInactive) const {
    // For "A/B/C", first is "A" and the rest, "B/C", is looked up below each root named "A" until
    // one has it. Without a slash, first is the whole path and an object at any depth can match.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& go : objects_) {
        if (go->IsDestroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (slash == std::string_view::npos) {
            if (go->name() == first) return go.get();
            continue;
        }
        if (go->transform_->parent_ != nullptr || go->name() != first) continue;
        Transform* t = go->transform_->Find(path.substr(slash + 1));
        if (t != nullptr && (includeInactive || t->gameObject()->activeInHierarchy())) return t->gameObject();
    }
    return nullptr;
}

// ---- Instantiate -------------------------------------------------------------------------

GameObject* Scene::CloneTree(const GameObject& src, Transform* parent, CloneMap& map,
                             std::vector<Component*>& cloned) {
    // Copies one object and then recurses into its children. The map and the list of cloned
    // components are shared by the whole recursion, so that the caller can remap references once
    // everything exists.
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, src.name_)));
    GameObject* go = objects_.back().get();
    go->layer_ = src.layer_;
    go->activeSelf_ = src.activeSelf_;
    go->activeInHierarchy_ = false;  // comes to life after the whole tree is built
    Transform* t = go->transform_;
    t->localPosition_ = src.transform_->localPosition_;
    t->localRotation_ = src.transform_->localRotation_;
    t->localScale_ = src.transform_->localScale_;
    t->plain_ = src.transform_->plain_;
    if (parent != nullptr) {
        t->parent_ = parent;
        parent->children_.push_back(t);
    }
    map.Add(&src, go);
    map.Add(src.transform_, t);
    for (const auto& c : src.components_) {
        // The new object already has its own transform, whose values were copied above.
        if (c.get() == src.transform_ || c->IsDestroyed()) continue;
        const TypeInfo& type = *c->type_;
        // A component whose type lacks either function is logged and left out; the rest of the
        // tree is still cloned.
        if (type.create == nullptr || type.copy == nullptr) {
            if (world_ != nullptr) {
                world_->log().Error("Cannot clone component " + type.name + " of '" + src.name_ + "'");
            }
            continue;
        }
        Component* copy = go->Attach(std::unique_ptr<Component>(type.create()), type, false);
        type.copy(*copy, *c);
        map.Add(c.get(), copy);
        cloned.push_back(copy);
    }
    for (Transform* child : src.transform_->children_) {
        if (child->gameObject()->IsDestroyed()) continue;
        CloneTree(*child->gameObject(), t, map, cloned);
    }
    return go;
}

GameObject* Scene::Instantiate(const GameObject& original, Transform* parent) {
    return InstantiateAt(original, parent, nullptr);
}

GameObject* Scene::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent) {
    const Placement at{position, rotation};
    return InstantiateAt(original, parent, &at);
}

GameObject* Scene::InstantiateAt(const GameObject& original, Transform* parent, const Placement* at) {
    // A parent from another scene is dropped, and the clone becomes a root of this one.
    if (parent != nullptr && &parent->scene() != this) parent = nullptr;
    CloneMap map;
    std::vector<Component*> cloned;
    GameObject* root = CloneTree(original, parent, map, cloned);
    // Done after the parent is linked, because a world placement depends on it, and before the
    // clone wakes, so that its first hooks already see the final position.
    if (at != nullptr) {
        root->transform_->SetPosition(at->position);
        root->transform_->SetRotation(at->rotation);
    }
    // Needs the finished map: a component may refer to one that was cloned after it.
    for (Component* c : cloned) {
        if (c->type_->remap != nullptr) c->type_->remap(*c, map);
    }
    bool parentActive = parent == nullptr || parent->gameObject()->activeInHierarchy();
    // The clone's root is still marked inactive here, so if the parent or the root itself is
    // inactive this returns at once and no hook runs.
    PropagateActive(root, parentActive && root->activeSelf_);
    return root;
}

std::vector<GameObject*> Scene::InstantiateAll(const std::vector<const GameObject*>& originals) {
    // One map serves all the trees, which lets a reference from the first tree to the last be
    // remapped.
    CloneMap map;
    std::vector<Component*> cloned;
    std::vector<GameObject*> roots;
    roots.reserve(originals.size());
    for (const GameObject* original : originals) {
        // Null originals are skipped without a placeholder, so the result can be shorter than the
        // input and its places need not match.
        if (original != nullptr) roots.push_back(CloneTree(*original, nullptr, map, cloned));
    }
    for (Component* c : cloned) {
        if (c->type_->remap != nullptr) c->type_->remap(*c, map);
    }
    for (GameObject* root : roots) {
        // A hook of an earlier root may have destroyed this one. It is not woken then, but its
        // pointer is still returned.
        if (!root->IsDestroyed()) PropagateActive(root, root->activeSelf_);
    }
    return roots;
}

}  // namespace engine
