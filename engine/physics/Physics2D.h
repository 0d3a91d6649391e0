#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BroadPhaseGrid.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/physics/SlotBitSet.h"

namespace engine {

class Collider2D;
class GameObject;
class Transform;

// How trigger contacts are kept up to date: in every fixed step, or only by Simulate.
enum class SimulationMode2D { Automatic, Script };

// The world's 2D physics: the colliders, the queries that find them, and trigger contacts.
// Made on first use with world.GetSystem<Physics2D>() (the first collider to be enabled
// does it).
//
// Queries. Every query looks only at colliders that are enabled on active objects, on the
// layers of the mask, and sees them where their transforms are at the moment of the call
// (moves made since the last step are picked up first). Overlap results come in a stable
// order: the order in which the colliders were enabled (a collider that is switched off and
// on again moves to the end). It never depends on positions, memory addresses or hashing, so
// a seeded battle chooses the same targets every run. Point results come nearest the viewer
// first (ascending depth z, then enabling order); ray hits by distance, then enabling order.
// Triggers are found like any other collider. The NonAlloc forms fill the caller's buffer
// (the first results in the order above when there are more) and return how many they wrote.
//
// Trigger contacts. A contact exists between two colliders on different objects when at
// least one is a trigger, the layer collision matrix (world.layers()) lets their layers
// touch, and their shapes overlap or touch. After each physics step, every behaviour on the
// object of each side that is active and enabled receives OnTriggerEnter2D(other collider)
// for contacts that began and OnTriggerExit2D(other) for contacts that ended: exits first,
// then enters, each in the order of the pair's enabling order. A contact ends when the shapes
// part, when the matrix or a trigger flag no longer allows it (seen at the next step), and at
// once when either collider is switched off, its object deactivated or destroyed; the exit
// for such an ending is sent at the next step or, failing one, before the end of the frame
// (before destroyed objects are freed, so `other` may be a destroyed collider but is always
// readable). A contact whose enter was never sent (it ended within the same dispatch) sends
// no exit.
//
// Simulation. In Automatic mode a step runs in every fixed step, after FixedUpdate, routines
// and steering. In Script mode only Simulate(dt) steps, at the moment it is called, so the
// game keeps contacts current while time stands still (time scale 0 runs no fixed steps).
class Physics2D final : public WorldSystem {
public:
    // Runs after steering (which moves the agents) in each fixed step, and late in the frame
    // so that exits of colliders removed during the frame go out before they are freed.
    static constexpr int kOrder = 100;

    explicit Physics2D(World& world);
    ~Physics2D() override;

    int order() const override { return kOrder; }
    void OnFixedStep() override;
    void OnRender() override;

    SimulationMode2D simulationMode() const { return mode_; }
    void SetSimulationMode(SimulationMode2D mode) { mode_ = mode; }
    // Steps once now: syncs every collider with its transform, updates the contacts and sends
    // the trigger callbacks. Works in either mode. Does nothing and returns false when dt is
    // not positive, or when called from inside a trigger callback (that is logged).
    bool Simulate(float dt);
    uint64_t stepCount() const { return stepCount_; }

    // ---- Overlap queries ------------------------------------------------------------------
    // Circle of a radius around a centre (world units).
    Collider2D* OverlapCircle(Vector2 center, float radius, LayerMask mask = LayerMask::Everything());
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                              LayerMask mask = LayerMask::Everything());
    int OverlapCircleNonAlloc(Vector2 center, float radius, std::span<Collider2D*> results,
                              LayerMask mask = LayerMask::Everything());
    // Box of a full size around a centre, turned anticlockwise by an angle in degrees.
    Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle = 0.0f,
                           LayerMask mask = LayerMask::Everything());
    std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle = 0.0f,
                                           LayerMask mask = LayerMask::Everything());
    int OverlapBoxNonAlloc(Vector2 center, Vector2 size, float angle, std::span<Collider2D*> results,
                           LayerMask mask = LayerMask::Everything());
    // The axis-aligned rectangle with two opposite corners a and b.
    Collider2D* OverlapArea(Vector2 a, Vector2 b, LayerMask mask = LayerMask::Everything());
    std::vector<Collider2D*> OverlapAreaAll(Vector2 a, Vector2 b, LayerMask mask = LayerMask::Everything());
    int OverlapAreaNonAlloc(Vector2 a, Vector2 b, std::span<Collider2D*> results,
                            LayerMask mask = LayerMask::Everything());
    // Colliders containing a point whose depth (their transform's z) lies in [minDepth,
    // maxDepth]. OverlapPoint gives the topmost: the one nearest the viewer.
    Collider2D* OverlapPoint(Vector2 point, LayerMask mask = LayerMask::Everything(),
                             float minDepth = -INFINITY, float maxDepth = INFINITY);
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, LayerMask mask = LayerMask::Everything(),
                                             float minDepth = -INFINITY, float maxDepth = INFINITY);
    int OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results,
                             LayerMask mask = LayerMask::Everything(), float minDepth = -INFINITY,
                             float maxDepth = INFINITY);

    // ---- Ray casts ------------------------------------------------------------------------
    // A ray from an origin along a direction (any length but zero) for a distance (endless by
    // default). A ray that starts inside a collider hits it at distance 0.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = INFINITY,
                         LayerMask mask = LayerMask::Everything());
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = INFINITY,
                                         LayerMask mask = LayerMask::Everything());
    int RaycastNonAlloc(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                        float distance = INFINITY, LayerMask mask = LayerMask::Everything());

    // ---- Contacts -------------------------------------------------------------------------
    // True while the two colliders have a trigger contact (as of the last step).
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    size_t contactCount() const { return contacts_.size(); }
    size_t colliderCount() const { return live_; }

    // ---- Settings -------------------------------------------------------------------------
    // The height of one row of grid cells in world units (default 3; columns are a quarter of
    // that wide). About the reach of the queries the game makes most (their radius plus a
    // unit's) works well.
    float cellSize() const { return grid_.cellSize(); }
    void SetCellSize(float size);

    // Called by the colliders.
    void Register(Collider2D& c);
    void Unregister(Collider2D& c);
    void SyncCollider(Collider2D& c);

private:
    struct Slot {
        Collider2D* collider = nullptr;  // null: the collider left (a hole until compaction)
        GameObject* gameObject = nullptr;
        uint64_t id = 0;  // enabling order
        Shape2D shape;
        float z = 0.0f;
        uint32_t layerBit = 0;
        int layer = 0;
        bool trigger = false;
        uint32_t contacts = 0;
    };
    struct Contact {
        uint64_t idA = 0, idB = 0;  // idA < idB
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        bool announced = false;  // its enter has been sent
    };
    struct ContactEvent {
        uint64_t idA = 0, idB = 0;
        Ref<GameObject> objectA, objectB;
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
    };

    // ---- Keeping the copies current (Physics2DSync.cpp) ----------------------------------
    // Brings every collider's copy up to date with its transform before a query. Between steps
    // most queries find nothing to do: that is decided here, inline in each query, and the work
    // is left to SyncChanges.
    void Sync() {
        if (fullRefreshDue_ || world().scene().pendingTransformChanges() != 0 || grid_.loose().size() > ManyChanges()) {
            SyncChanges();
        }
    }
    void SyncChanges();
    // More moved transforms or loose colliders than this and the grid is built again whole.
    size_t ManyChanges() const { return std::max<size_t>(64, live_ / 8); }
    void RefreshSlot(uint32_t s);
    void RefreshTransform(Transform& t);
    // Re-reads every collider, closes the holes and rebuilds the grid.
    void FullRefresh();
    void ReadSlot(Slot& slot);

    // ---- Queries (Physics2DQueries.cpp, Physics2DRaycasts.cpp) ----------------------------
    // Writes the colliders of the marked slots that pass the exact test against the query, up
    // to `capacity`; returns how many it wrote.
    size_t Resolve(const Shape2D& query, std::span<const uint32_t> marked, Collider2D** out, size_t capacity) const;
    // The broad phase of a circle, or of any other shape, into candidates_.
    void MarkCircle(Vector2 center, float radius, uint32_t mask);
    void MarkShape(const Shape2D& query, uint32_t mask);
    // The three forms of every overlap query, once the candidates are marked.
    Collider2D* First(const Shape2D& query) const;
    std::vector<Collider2D*> All(const Shape2D& query) const;
    int Fill(const Shape2D& query, std::span<Collider2D*> results) const;
    void CollectPoint(Vector2 point, uint32_t mask, float minDepth, float maxDepth);
    void CollectRay(Vector2 origin, Vector2 direction, float distance, uint32_t mask);

    // ---- Contacts (Physics2DContacts.cpp) -------------------------------------------------
    void FindContacts();
    static ContactEvent EventOf(const Contact& c);
    void EndContactsOf(uint64_t id);
    void Dispatch();
    void DeliverPendingExits();
    void Deliver(const Ref<GameObject>& receiver, Collider2D* other, bool enter);
    // The contact of a pair (idA < idB), or null.
    Contact* FindContact(uint64_t idA, uint64_t idB);
    const Contact* FindContact(uint64_t idA, uint64_t idB) const;

    SimulationMode2D mode_ = SimulationMode2D::Automatic;
    BroadPhaseGrid grid_;
    std::vector<Slot> slots_;
    std::vector<BroadPhaseGrid::Item> items_;
    size_t live_ = 0;
    size_t holes_ = 0;
    uint64_t nextId_ = 1;
    bool fullRefreshDue_ = true;
    bool stepping_ = false;
    bool dispatching_ = false;
    uint64_t stepCount_ = 0;

    // Per slot, for the hot end of the queries: the collider, and whether its shape needs the
    // exact test after a circle's broad phase (boxes do; circles are settled by it).
    std::vector<Collider2D*> colliderOf_;
    std::vector<uint8_t> isBox_;
    size_t boxes_ = 0;  // live box colliders: without any, circle queries skip the exact test
    // The candidates of the query under way (sized to the slots where their number changes);
    // empty between queries.
    mutable SlotBitSet candidates_;
    // A slot is visited in the current walk when its stamp equals stamp_ (see BeginVisit).
    std::vector<uint32_t> visitStamp_;
    uint32_t stamp_ = 0;
    void BeginVisit();
    // The slot at its first visit of the walk, when it holds a collider on the mask's layers;
    // null otherwise.
    const Slot* Visit(uint32_t s, uint32_t mask) {
        if (visitStamp_[s] == stamp_) return nullptr;
        visitStamp_[s] = stamp_;
        const Slot& slot = slots_[s];
        return slot.collider != nullptr && (slot.layerBit & mask) != 0 ? &slot : nullptr;
    }
    struct DepthHit {
        float z;
        uint32_t slot;
    };
    std::vector<DepthHit> depthHits_;
    struct RayCandidate {
        float distance;
        uint32_t slot;
        Vector2 normal;
    };
    std::vector<RayCandidate> rayHits_;

    std::vector<Contact> contacts_;  // sorted by (idA, idB)
    std::vector<Contact> found_;
    std::vector<Contact> merged_;
    std::vector<ContactEvent> pendingExits_;
    std::vector<ContactEvent> enters_;
    std::vector<ContactEvent> delivering_;
};

}  // namespace engine
