#include <gtest/gtest.h>

#include <functional>

#include "PhysicsScene.h"

using engine::Collider2D;
using engine::GameObject;
using engine::SimulationMode2D;
using engine::Vector2;
using physicstest::PhysicsScene;

namespace {

// Writes "object.Enter(other)" / "object.Exit(other)" for every trigger callback it receives,
// and can act inside one.
class ContactLog : public engine::Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    std::function<void(Collider2D*)> onEnter;

    void OnTriggerEnter2D(Collider2D* other) override {
        journal->push_back(gameObject()->name() + ".Enter(" + other->gameObject()->name() + ")");
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Collider2D* other) override {
        // `other` may be destroyed by now, but it must still be readable.
        journal->push_back(gameObject()->name() + ".Exit(" + other->gameObject()->name() + ")");
    }
};

struct ContactScene : PhysicsScene {
    std::vector<std::string> journal;

    ContactLog* Log(Collider2D* c) {
        auto* log = c->gameObject()->AddComponent<ContactLog>();
        log->journal = &journal;
        return log;
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST(TriggerContacts, EveryWayAContactEndsSendsExits) {
    struct Case {
        const char* name;
        std::function<void(ContactScene&, Collider2D* shot, Collider2D* enemy)> end;
        Lines expected;  // after the next frame
    };
    const std::vector<Case> cases = {
        {"moved apart", [](ContactScene&, Collider2D*, Collider2D* e) { e->transform()->SetPosition({5, 0, 0}); },
         {"shot.Exit(enemy)", "enemy.Exit(shot)"}},
        {"collider disabled", [](ContactScene&, Collider2D*, Collider2D* e) { e->SetEnabled(false); },
         {"shot.Exit(enemy)", "enemy.Exit(shot)"}},
        {"object deactivated", [](ContactScene&, Collider2D*, Collider2D* e) { e->gameObject()->SetActive(false); },
         {"shot.Exit(enemy)"}},
        {"parent deactivated",
         [](ContactScene& s, Collider2D*, Collider2D* e) {
             GameObject* holder = s.world.CreateGameObject("pool");
             e->transform()->SetParent(holder->transform());
             holder->SetActive(false);
         },
         {"shot.Exit(enemy)"}},
        {"object destroyed", [](ContactScene&, Collider2D*, Collider2D* e) { engine::Destroy(e->gameObject()); },
         {"shot.Exit(enemy)"}},
        {"collider destroyed", [](ContactScene&, Collider2D*, Collider2D* e) { engine::Destroy(e); },
         {"shot.Exit(enemy)", "enemy.Exit(shot)"}},
        {"trigger flag cleared", [](ContactScene&, Collider2D* t, Collider2D*) { t->isTrigger = false; },
         {"shot.Exit(enemy)", "enemy.Exit(shot)"}},
        {"layer no longer collides", [](ContactScene&, Collider2D*, Collider2D* e) { e->gameObject()->SetLayer(8); },
         {"shot.Exit(enemy)", "enemy.Exit(shot)"}},
        {"collision matrix changed", [](ContactScene& s, Collider2D*, Collider2D*) { s.world.layers().SetCollides(10, 7, false); },
         {"shot.Exit(enemy)", "enemy.Exit(shot)"}},
    };
    for (const Case& c : cases) {
        ContactScene s;
        s.world.layers().SetCollides(10, 8, false);  // player projectiles never touch player units
        auto* shot = s.Circle("shot", {0, 0}, 0.5f, 10, true);
        auto* enemy = s.Circle("enemy", {0.8f, 0}, 0.5f, 7);
        s.Log(shot);
        s.Log(enemy);
        s.world.Frame(0.02);
        ASSERT_EQ(s.Take(), (Lines{"shot.Enter(enemy)", "enemy.Enter(shot)"})) << c.name;
        ASSERT_TRUE(s.physics.IsTouching(*shot, *enemy));
        c.end(s, shot, enemy);
        s.world.Frame(0.02);
        EXPECT_EQ(s.Take(), c.expected) << c.name;
        EXPECT_EQ(s.physics.contactCount(), 0u) << c.name;
        s.world.Frame(0.02);
        EXPECT_TRUE(s.Take().empty()) << c.name << ": nothing more";
    }
}

TEST(TriggerContacts, WhoTouchesWhom) {
    ContactScene s;
    s.world.layers().SetCollides(10, 8, false);
    auto* shot = s.Circle("shot", {0, 0}, 1, 10, true);
    s.Log(shot);
    s.Log(s.Circle("enemy", {1, 0}, 0.5f, 7));
    s.Log(s.Circle("minion", {-1, 0}, 0.5f, 8));                 // the matrix keeps it out
    s.Log(s.Circle("wall", {0, 1}, 0.5f, 7, false));              // a plain collider: touches the trigger
    s.Log(s.Circle("other trigger", {0, -1}, 0.5f, 7, true));     // triggers meet triggers too
    auto* same = shot->gameObject()->AddComponent<engine::CircleCollider2D>();  // own object: never
    same->radius = 2;
    s.Circle("bystander a", {5, 5}, 1, 7);                        // two plain colliders: never
    s.Circle("bystander b", {5.5f, 5}, 1, 7);
    s.world.Frame(0.02);
    // Contacts are per pair of colliders: the shot's second, plain collider never touches its
    // own object's trigger, but it does touch the other trigger, as a contact of its own.
    EXPECT_EQ(s.Take(), (Lines{"shot.Enter(enemy)", "enemy.Enter(shot)", "shot.Enter(wall)", "wall.Enter(shot)",
                               "shot.Enter(other trigger)", "other trigger.Enter(shot)",
                               "other trigger.Enter(shot)", "shot.Enter(other trigger)"}));
    EXPECT_EQ(s.physics.contactCount(), 4u);
    EXPECT_FALSE(s.physics.IsTouching(*shot, *same));
}

TEST(TriggerContacts, ABulletThroughASensorGivesOneEnterAndOneExit) {
    ContactScene s;
    auto* sensor = s.Box("sensor", {0, 0}, {2, 2}, 0, 0, true);
    auto* bullet = s.Circle("bullet", {-3, 0}, 0.1f);
    s.Log(sensor);
    for (int i = 0; i < 30; ++i) {
        bullet->transform()->Translate({0.2f, 0, 0});
        s.world.Frame(0.02);
    }
    EXPECT_EQ(s.Take(), (Lines{"sensor.Enter(bullet)", "sensor.Exit(bullet)"}));
}

TEST(TriggerContacts, ExitsGoOutBeforeEntersAndBeforeTheFrameEnds) {
    ContactScene s;
    auto* zone = s.Circle("zone", {0, 0}, 1, 0, true);
    auto* a = s.Circle("a", {0.5f, 0}, 0.2f);
    auto* b = s.Circle("b", {5, 0}, 0.2f);
    s.Log(zone);
    s.world.Frame(0.02);
    s.Take();
    a->transform()->SetPosition({5, 5, 0});
    b->transform()->SetPosition({0, 0.5f, 0});
    s.world.Frame(0.02);
    EXPECT_EQ(s.Take(), (Lines{"zone.Exit(a)", "zone.Enter(b)"}));

    // With time standing still there are no steps, but a collider that goes away still ends its
    // contacts within the frame, while its memory can be read.
    s.world.time().timeScale = 0;
    engine::Destroy(b->gameObject());
    s.world.Frame(0.02);
    EXPECT_EQ(s.Take(), (Lines{"zone.Exit(b)"}));
}

TEST(TriggerContacts, CallbacksMayDestroyWhatTheyTouch) {
    ContactScene s;
    auto* shot = s.Circle("shot", {0, 0}, 1, 10, true);
    auto* first = s.Circle("first", {0.5f, 0}, 0.2f, 7);
    auto* second = s.Circle("second", {-0.5f, 0}, 0.2f, 7);
    s.Log(first);
    s.Log(second);
    // The shot kills the first unit it touches and then itself: the second contact ends before
    // its enter went out, so neither its enter nor its exit is sent.
    s.Log(shot)->onEnter = [&](Collider2D* other) {
        engine::Destroy(other->gameObject());
        engine::Destroy(shot->gameObject());
    };
    s.world.Frame(0.02);
    EXPECT_EQ(s.Take(), (Lines{"shot.Enter(first)"}));
    EXPECT_EQ(s.physics.contactCount(), 0u);
    (void)second;
}

TEST(TriggerContacts, ScriptModeStepsOnlyWhenAsked) {
    ContactScene s;
    s.physics.SetSimulationMode(SimulationMode2D::Script);
    auto* circle = s.Circle("circle", {-5, 0}, 1, 0, true);
    s.Log(circle);
    s.Log(s.Circle("other circle", {0, 0}, 1, 0, true));
    circle->transform()->SetPosition({1, 0, 0});
    s.world.RunFrames(5, 0.02);
    EXPECT_TRUE(s.Take().empty()) << "fixed steps do not step physics in script mode";

    // Paused: no fixed steps at all; dragging steps explicitly and sees the contacts at once.
    s.world.time().timeScale = 0;
    EXPECT_TRUE(s.physics.Simulate(0.02f));
    EXPECT_EQ(s.Take(), (Lines{"circle.Enter(other circle)", "other circle.Enter(circle)"}));
    circle->transform()->SetPosition({3, 0, 0});
    s.physics.Simulate(0.02f);
    EXPECT_EQ(s.Take(), (Lines{"circle.Exit(other circle)", "other circle.Exit(circle)"}));
    EXPECT_FALSE(s.physics.Simulate(0.0f));

    // Stepping from inside a callback is refused.
    s.Log(circle)->onEnter = [&](Collider2D*) { EXPECT_FALSE(s.physics.Simulate(0.02f)); };
    circle->transform()->SetPosition({1, 0, 0});
    s.physics.Simulate(0.02f);
    EXPECT_TRUE(s.world.log().Contains(engine::LogLevel::Warning, "Simulate"));

    // Back to automatic: contacts follow every fixed step again.
    s.Take();
    s.world.time().timeScale = 1;
    s.physics.SetSimulationMode(SimulationMode2D::Automatic);
    circle->transform()->SetPosition({5, 0, 0});
    s.world.Frame(0.02);
    EXPECT_EQ(s.Take().size(), 3u);  // two exits to the circle's logs, one to the other's
}
