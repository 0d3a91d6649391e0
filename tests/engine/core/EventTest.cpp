#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Event.h"

using namespace engine;

TEST(Event, CallsListenersInOrderAndSkipsDestroyedOwners) {
    World world(enginetest::QuietWorld());
    auto* a = world.CreateGameObject("A");
    auto* b = world.CreateGameObject("B");
    Event<int> e;
    std::vector<std::string> calls;
    e.AddListener(a, [&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.AddListener(b, [&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.AddListener([&](int v) { calls.push_back("free" + std::to_string(v)); });
    e.Invoke(1);
    Destroy(b);
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "free1", "a2", "free2"}));
    EXPECT_EQ(e.listenerCount(), 2u);
}

TEST(Event, ChangesDuringAnInvoke) {
    // Listener 1 acts; listener 2 and 3 only record.
    World world(enginetest::QuietWorld());
    auto* owner2 = world.CreateGameObject("O2");

    {  // adding during an invoke: the new one waits for the next invoke
        Event<> e;
        std::vector<std::string> calls;
        e.AddListener([&] {
            calls.push_back("1");
            e.AddListener([&] { calls.push_back("new"); });
        });
        e.AddListener([&] { calls.push_back("2"); });
        e.Invoke();
        EXPECT_EQ(calls, (std::vector<std::string>{"1", "2"}));
        calls.clear();
        e.Invoke();
        EXPECT_EQ(calls, (std::vector<std::string>{"1", "2", "new"}));
    }
    {  // removing a later listener by id during an invoke: it is not called
        Event<> e;
        std::vector<std::string> calls;
        ListenerId second = 0;
        e.AddListener([&] {
            calls.push_back("1");
            e.RemoveListener(second);
        });
        second = e.AddListener([&] { calls.push_back("2"); });
        e.AddListener([&] { calls.push_back("3"); });
        e.Invoke();
        EXPECT_EQ(calls, (std::vector<std::string>{"1", "3"}));
    }
    {  // removing itself while running, and by owner
        Event<> e;
        std::vector<std::string> calls;
        ListenerId self = 0;
        std::string captured = "self";  // the callable's own state survives its removal
        self = e.AddListener([&, captured] {
            e.RemoveListener(self);
            e.RemoveListeners(owner2);
            calls.push_back(captured);
        });
        e.AddListener(owner2, [&] { calls.push_back("owned"); });
        e.Invoke();
        e.Invoke();
        EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
        EXPECT_EQ(e.listenerCount(), 0u);
    }
    {  // an owner destroyed by an earlier listener is skipped in the same invoke
        Event<> e;
        std::vector<std::string> calls;
        e.AddListener([&] { Destroy(owner2); });
        e.AddListener(owner2, [&] { calls.push_back("owned"); });
        e.Invoke();
        EXPECT_TRUE(calls.empty());
    }
}

TEST(Event, CopyStartsWithoutListeners) {
    Event<> e;
    int n = 0;
    e.AddListener([&] { ++n; });
    Event<> copy = e;
    copy.Invoke();
    EXPECT_EQ(n, 0);
    e.Invoke();
    EXPECT_EQ(n, 1);
}
