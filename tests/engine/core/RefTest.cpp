/*
 * Shows that a Ref turns empty the moment its object is destroyed and stays empty when new objects
 * are created later. It covers references to a game object, to a component and to a plain
 * interface that a component implements.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Ref.h"

using namespace engine;

namespace {
struct Marker : Behaviour {
    int value = 7;
};
struct Interface {
    virtual ~Interface() = default;
    virtual int Answer() const = 0;
};
struct Implementer : Behaviour, Interface {
    int Answer() const override { return 42; }
};
}  // namespace

TEST(Ref, EmptyOnceTheObjectIsDestroyedAndNeverReachesASuccessor) {
    World world(enginetest::QuietWorld());
    auto* go = world.CreateGameObject("A");
    auto* m = go->AddComponent<Marker>();
    Ref<GameObject> refGo = go;
    Ref<Marker> refM = m;
    // Interface is unrelated to Behaviour, yet the reference must still follow the life of the
    // component behind it.
    Ref<Interface> refI = static_cast<Interface*>(go->AddComponent<Implementer>());
    EXPECT_EQ(refM->value, 7);
    EXPECT_EQ(refI->Answer(), 42);
    Destroy(go);
    // No frame has run since Destroy, so the references must not wait for the memory to be freed.
    EXPECT_FALSE(refGo);
    EXPECT_TRUE(refM == nullptr);
    EXPECT_EQ(refI.get(), nullptr);
    world.Frame(0.02);
    // New objects reuse the freed slots; the old references still read as empty.
    for (int i = 0; i < 8; ++i) world.CreateGameObject("New")->AddComponent<Marker>();
    EXPECT_FALSE(refGo);
    EXPECT_FALSE(refM);
    EXPECT_FALSE(refI);
}

TEST(Ref, ComponentDestroyedAloneAndDefaultRefs) {
    World world(enginetest::QuietWorld());
    auto* go = world.CreateGameObject("A");
    Ref<Marker> r = go->AddComponent<Marker>();
    Ref<GameObject> rg = go;
    // Destroying one component leaves its game object, and references to that object, alive.
    Destroy(r.get());
    EXPECT_FALSE(r);
    EXPECT_TRUE(rg);
    Ref<Marker> none;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == nullptr);
    EXPECT_TRUE(Ref<Marker>(nullptr) == none);
}
