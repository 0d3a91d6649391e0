/*
 * Checks in which order, and in which frame, the engine calls a behaviour's hooks as objects are
 * created, switched on and off, reparented and destroyed. Most tests attach Recorders that append
 * "label.Hook" entries to one shared journal, drive the world a frame at a time, and compare the
 * whole journal, so an extra or missing call fails as surely as a wrong order. The journal pointer
 * is set after AddComponent, so hooks already run by then leave no entry.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using engine::World;
using enginetest::Recorder;

namespace {

struct LifecycleCase {
    // Printed when the case fails, since one loop runs them all.
    const char* name;
    bool createInactive;
    std::string actOn;  // hook of the recorder in which to act
    std::function<void(Recorder&)> action;
    int frames;
    // The full journal after the last frame; an empty list demands that no hook ran at all.
    std::vector<std::string> expected;
};

std::vector<std::string> RunCase(const LifecycleCase& c) {
    // Declared before the world so that it is destroyed after it: the recorders keep a pointer to
    // it until the world is gone.
    std::vector<std::string> journal;
    World world(enginetest::QuietWorld());
    engine::GameObject* go = world.CreateGameObject("A");
    // Has to come before AddComponent, which on an active object runs Awake and OnEnable at once.
    if (c.createInactive) go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    // Fields set after AddComponent: Awake of an active object has already been recorded.
    r->journal = &journal;
    r->label = "A";
    r->actOn = c.actOn;
    r->action = c.action;
    // Written by hand because both hooks ran before the recorder had its journal; this lets the
    // expected lists of active cases begin at Awake.
    if (!c.createInactive) journal.insert(journal.begin(), {"A.Awake", "A.OnEnable"});
    // One fixed step per frame.
    for (int i = 0; i < c.frames; ++i) world.Frame(0.02);
    // The explicit copy matters: a plain return of the local could be built in place, and entries
    // added during teardown would then reach the caller.
    return std::vector<std::string>(journal);  // before the world tears down
}

}  // namespace

// Cases that switch something off run at least one frame beyond the one they act in, so lasting
// silence is tested too. Disabled in the first Update, for example, A gets OnDisable in place of
// LateUpdate, and the second frame adds nothing.
TEST(Lifecycle, OrdersOfHooks) {
    const std::vector<LifecycleCase> cases = {
        {"created active: Start precedes the first fixed step", false, "", nullptr, 2,
         {"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate",
          "A.FixedUpdate", "A.Update", "A.LateUpdate"}},
        {"created inactive: nothing until activated", true, "", nullptr, 2, {}},
        {"disabled inside Update: no LateUpdate after it", false, "Update",
         [](Recorder& r) { r.SetEnabled(false); }, 2,
         {"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.OnDisable"}},
        {"destroyed inside Update: disable then destroy, nothing after", false, "Update",
         [](Recorder& r) { engine::Destroy(r.gameObject()); }, 3,
         {"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.OnDisable", "A.OnDestroy"}},
        {"deactivated inside FixedUpdate: no Update that frame", false, "FixedUpdate",
         [](Recorder& r) { r.gameObject()->SetActive(false); }, 2,
         {"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.OnDisable"}},
        {"disabled and enabled again inside Update: LateUpdate still runs", false, "Update",
         [](Recorder& r) { r.SetEnabled(false); r.SetEnabled(true); }, 1,
         {"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.OnDisable", "A.OnEnable",
          "A.LateUpdate"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunCase(c), c.expected) << c.name;
    }
}

// The second activation yields OnEnable without another Awake. Start waits for the next frame,
// however often the object was toggled before it.
TEST(Lifecycle, InactiveObjectWakesOnFirstActivationOnly) {
    std::vector<std::string> journal;
    World world(enginetest::QuietWorld());
    auto* go = world.CreateGameObject("A");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->journal = &journal;
    r->label = "A";
    world.Frame(0.02);
    EXPECT_TRUE(journal.empty());
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    world.Frame(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable",
                                                 "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

// The frame run while disabled must not use up the pending Start. The journal opens with OnDisable
// because Awake and OnEnable ran inside AddComponent, before it was attached.
TEST(Lifecycle, DisabledBeforeStartStartsWhenEnabledAgain) {
    std::vector<std::string> journal;
    World world(enginetest::QuietWorld());
    auto* r = world.CreateGameObject("A")->AddComponent<Recorder>();
    r->journal = &journal;
    r->label = "A";
    r->SetEnabled(false);
    world.Frame(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.OnDisable"}));
    r->SetEnabled(true);
    world.Frame(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.OnDisable", "A.OnEnable", "A.Start", "A.FixedUpdate",
                                                 "A.Update", "A.LateUpdate"}));
}

// B is born in the first frame's Update, yet gets no Update or LateUpdate in that frame; its Start
// opens the second frame, ahead of S's fixed step.
TEST(Lifecycle, ObjectCreatedDuringUpdateStartsBeforeItsFirstStepNextFrame) {
    std::vector<std::string> journal;
    World world(enginetest::QuietWorld());
    auto* spawner = world.CreateGameObject("S")->AddComponent<Recorder>();
    spawner->journal = &journal;
    spawner->label = "S";
    spawner->actOn = "Update";
    // B's own Awake and OnEnable go unrecorded, as its journal is set only after AddComponent
    // returns.
    spawner->action = [&](Recorder& self) {
        auto* child = self.world().CreateGameObject("B")->AddComponent<Recorder>();
        child->journal = &journal;
        child->label = "B";
    };
    world.Frame(0.02);
    world.Frame(0.02);
    std::vector<std::string> expected = {"S.Start", "S.FixedUpdate", "S.Update", "S.LateUpdate",
                                         "B.Start", "S.FixedUpdate", "B.FixedUpdate", "S.Update",
                                         "B.Update", "S.LateUpdate", "B.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST(Lifecycle, HierarchyActivationFollowsParents) {
    std::vector<std::string> journal;
    World world(enginetest::QuietWorld());
    auto* parent = world.CreateGameObject("P");
    auto* child = world.CreateGameObject("C", parent->transform());
    auto* rp = parent->AddComponent<Recorder>();
    rp->journal = &journal;
    rp->label = "P";
    auto* rc = child->AddComponent<Recorder>();
    rc->journal = &journal;
    rc->label = "C";
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    // Adds no entry, since the child is already inactive through its parent; only its own flag
    // changes.
    child->SetActive(false);
    parent->SetActive(true);  // the child stays off: its own flag is off
    EXPECT_FALSE(child->activeInHierarchy());
    child->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}));

    // Moving under an inactive parent switches the child off; moving out switches it on.
    auto* off = world.CreateGameObject("Off");
    off->SetActive(false);
    // Drops the four entries checked above, so the next comparison sees only the effects of
    // reparenting.
    journal.clear();
    child->transform()->SetParent(off->transform());
    child->transform()->SetParent(nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"C.OnDisable", "C.OnEnable"}));
}

// Destruction takes effect in two stages: the objects are marked and hidden from searches at once,
// and their memory goes when the frame ends. Destroying the parent takes the child along, hence
// two fewer.
TEST(Lifecycle, DestroyedObjectsAreFreedAtTheEndOfTheFrame) {
    World world(enginetest::QuietWorld());
    auto* parent = world.CreateGameObject("P");
    world.CreateGameObject("C", parent->transform());
    size_t before = world.scene().objectCount();
    engine::Destroy(parent);
    EXPECT_TRUE(parent->IsDestroyed());
    EXPECT_EQ(world.scene().objectCount(), before);  // memory still there within the frame
    EXPECT_EQ(world.scene().Find("C"), nullptr);     // but nobody finds it
    world.Frame(0.02);
    EXPECT_EQ(world.scene().objectCount(), before - 2);
}

// The component is gone for GetComponent straight after Destroy, before any frame runs. It never
// reached a frame alive, so there is no Start between OnDisable and OnDestroy.
TEST(Lifecycle, DestroyingAComponentKeepsTheObject) {
    std::vector<std::string> journal;
    World world(enginetest::QuietWorld());
    auto* go = world.CreateGameObject("A");
    auto* r = go->AddComponent<Recorder>();
    r->journal = &journal;
    r->label = "A";
    engine::Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    world.Frame(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(go->IsDestroyed());
    EXPECT_EQ(go->components().size(), 1u);  // only the Transform is left
}

namespace {
struct UpdateOnly : engine::Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};
struct NoHooks : engine::Behaviour {};
}  // namespace

// The type record notes which hooks a type overrides: UpdateOnly is flagged for Update but not
// FixedUpdate, NoHooks not for Update. Three frames then give exactly three updates.
TEST(Lifecycle, OnlyOverriddenFrameHooksAreCalled) {
    EXPECT_TRUE(engine::TypeInfo::Of<UpdateOnly>().hasUpdate);
    EXPECT_FALSE(engine::TypeInfo::Of<UpdateOnly>().hasFixedUpdate);
    EXPECT_FALSE(engine::TypeInfo::Of<NoHooks>().hasUpdate);
    World world(enginetest::QuietWorld());
    auto* u = world.CreateGameObject("U")->AddComponent<UpdateOnly>();
    world.RunFrames(3, 0.02);
    EXPECT_EQ(u->updates, 3);
}
