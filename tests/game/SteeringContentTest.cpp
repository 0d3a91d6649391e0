/*
 * Loads small JSON sources through the asset database, instantiates the templates in a world and
 * checks that the colliders, agent, avoidance and destination setter carry the written values and
 * act on them. Both tests go through one helper that registers the component types, loads the
 * files and keeps the reported problems as strings. The first test expects no problems, applies
 * the settings to its world and only then instantiates, since the layer matrix it relies on at its
 * end comes from those settings. The second feeds wrong values and expects them back as problems
 * that name their place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/AvoidanceController.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/ContentTypes.h"

namespace {

// A unit as a designer writes it: a trigger body on its layer, a walking agent that follows a
// marker of its own tree, with avoidance; and a box-shaped obstacle on a layer the unit's layer
// ignores.
const char* kSettings = R"({"type": "ProjectSettings",
    "layers": {"0": "Default", "7": "Enemy", "8": "Player"},
    "ignoreCollisions": [["Player", "Player"]]})";

// Layer and target are written by name: "Player" becomes 8 through the settings' table, "Rally"
// the child declared at the end of this template.
const char* kUnit = R"({"type": "Template", "name": "Ghoul", "layer": "Player",
    "components": [
      {"type": "CircleCollider2D", "fields": {"radius": 0.4, "offset": [0, 0.25], "isTrigger": true}},
      {"type": "PathAgent", "fields": {"canMove": true, "maxSpeed": 2.5, "endReachedDistance": 0.1,
                                       "whenCloseToDestination": "ContinueToExactDestination"}},
      {"type": "DestinationSetter", "fields": {"target": "Rally"}},
      {"type": "AvoidanceController", "fields": {"radius": 0.45, "priority": 0.8}}
    ],
    "children": [ {"name": "Rally", "transform": {"position": [0, 3]}} ]})";

// It shares the unit's layer, so the pair falls under the ignored Player-Player entry. "enabled"
// stands beside "fields", as it belongs to the component and not to its data.
const char* kCrate = R"({"type": "Template", "name": "Crate", "layer": "Player",
    "components": [
      {"type": "BoxCollider2D", "fields": {"size": [2, 1]}},
      {"type": "AvoidanceController", "enabled": false}
    ]})";

// Members are destroyed in reverse order, so the database goes before the registry it was built
// on.
struct Loaded {
    engine::TypeRegistry types;
    std::unique_ptr<engine::AssetDatabase> db;
    std::vector<std::string> problems;

    explicit Loaded(std::vector<engine::ContentFile> files) {
        game::RegisterContentTypes(types);
        db = std::make_unique<engine::AssetDatabase>(types);
        db->LoadFiles(std::move(files));
        for (const auto& p : db->problems().Sorted()) problems.push_back(p.ToString());
    }
};

// Counts the trigger contacts its object begins.
class EnterCounter : public engine::Behaviour {
public:
    int enters = 0;
    void OnTriggerEnter2D(engine::Collider2D*) override { ++enters; }
};

}  // namespace

TEST(SteeringContent, PhysicsAndSteeringComponentsLoadAndInstantiate) {
    Loaded l({{"settings.json", kSettings}, {"units/ghoul.json", kUnit}, {"props/crate.json", kCrate}});
    // Comparing with an empty list, rather than asking for its size, makes a failure print the
    // problems themselves.
    ASSERT_EQ(l.problems, std::vector<std::string>{});

    engine::World world(engine::WorldOptions{.logEcho = false});
    l.db->settings().ApplyTo(world);
    engine::GameObject* ghoul =
        engine::Instantiate(world.scene(), l.db->FindTemplate("units/ghoul"), {1, 0, 0}, engine::Quaternion{});
    ASSERT_NE(ghoul, nullptr);
    EXPECT_EQ(ghoul->layer(), 8);

    auto* body = ghoul->GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->radius, 0.4f);
    EXPECT_TRUE(body->isTrigger);
    // The unit stands at y 0, so the centre's height is the offset alone.
    EXPECT_FLOAT_EQ(body->worldCenter().y, 0.25f);

    auto* agent = ghoul->GetComponent<engine::PathAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->maxSpeed, 2.5f);
    EXPECT_FLOAT_EQ(agent->endReachedDistance, 0.1f);
    EXPECT_EQ(agent->whenCloseToDestination, engine::CloseToDestinationMode::ContinueToExactDestination);
    auto* avoidance = ghoul->GetComponent<engine::AvoidanceController>();
    ASSERT_NE(avoidance, nullptr);
    EXPECT_FLOAT_EQ(avoidance->radius, 0.45f);
    EXPECT_FLOAT_EQ(avoidance->priority, 0.8f);
    // The clone follows its own marker, not the prototype's.
    auto* setter = ghoul->GetComponent<engine::DestinationSetter>();
    ASSERT_NE(setter, nullptr);
    ASSERT_NE(setter->target.get(), nullptr);
    EXPECT_EQ(setter->target->gameObject()->transform()->parent(), ghoul->transform());

    // The live collider answers queries; the agent walks toward the marker.
    engine::Physics2D& physics = world.GetSystem<engine::Physics2D>();
    // The point is 0.25 above the centre (1, 0.25), inside the radius of 0.4. No frame has run
    // yet, so a fresh collider must be found at once.
    EXPECT_EQ(physics.OverlapPoint({1, 0.5f}), body);
    // As a child the marker would move along with the unit, 3 ahead of it at each step.
    setter->target->SetParent(nullptr, true);  // the rally point stays put while the unit walks
    world.RunFrames(10, 0.02);
    // Ten frames make 0.2 s, at most 0.5 units at speed 2.5; 0.3 leaves room for a slower start.
    EXPECT_GT(ghoul->transform()->position().y, 0.3f);
    EXPECT_NEAR(ghoul->transform()->position().x, 1.0f, 1e-3f);

    // A crate on the same layer: the settings' matrix keeps the two from touching.
    engine::GameObject* crate =
        engine::Instantiate(world.scene(), l.db->FindTemplate("props/crate"), ghoul->transform()->position(),
                            engine::Quaternion{});
    auto* box = crate->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->worldSize().x, 2.0f);
    EXPECT_FALSE(crate->GetComponent<engine::AvoidanceController>()->enabled());
    // Added before any frame runs with the crate in place, so no contact can begin uncounted.
    auto* counter = ghoul->AddComponent<EnterCounter>();
    world.RunFrames(2, 0.02);
    // The crate sits right on the unit, so a zero comes from the matrix and not from distance.
    EXPECT_EQ(counter->enters, 0);
    // Layer 7 is in no ignored pair. The bodies already overlap, and two frames must still give
    // one enter, not two.
    crate->SetLayer(7);
    world.RunFrames(2, 0.02);
    EXPECT_EQ(counter->enters, 1);
}

TEST(SteeringContent, BadSteeringFieldsAreReported) {
    Loaded l(std::vector<engine::ContentFile>{{"units/bad.json", R"({"type": "Template", "name": "Bad", "components": [
        {"type": "PathAgent", "fields": {"whenCloseToDestination": "Wander", "maxSpeed": "fast"}},
        {"type": "DestinationSetter", "fields": {"target": "Nowhere"}}]})"}});
    // One each for the unknown mode name, the text given as a speed and the target that names no
    // marker.
    ASSERT_EQ(l.problems.size(), 3u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    for (const std::string& p : l.problems) EXPECT_EQ(p.rfind("units/bad.json: $.components[", 0), 0u) << p;
}
