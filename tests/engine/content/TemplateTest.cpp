// Templates: prototypes, extends merge rules, nested templates, and clones whose references
// inside the tree point at the clone.
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/content/Instantiate.h"
#include "engine/core/World.h"
#include "tests/support/QuietWorld.h"

using namespace contenttest;
using engine::GameObject;
using engine::Transform;

namespace {

// Two Movers and two children named Body are there on purpose, to show which one a path or an
// override picks. Layers appear both by name ("Enemy") and by number (5).
const char* kBase = R"({"type": "Template", "name": "Base", "layer": "Enemy",
    "transform": {"position": [1, 2], "rotation": 90, "scale": 2},
    "components": [
        {"type": "Mover", "fields": {"Speed": 1, "Data": "u/data", "Target": "Body", "Waypoints": ["Body", "Arm"]}},
        {"type": "Mover", "fields": {"Speed": 2}}
    ],
    "children": [
        {"name": "Body", "components": [{"type": "Shape", "fields": {"radius": 0.25}}],
         "children": [{"name": "Bar"}]},
        {"name": "Body", "layer": 5},
        {"name": "Arm"}
    ]})";

// Components are matched to the base by type and order: the first two Mover entries change the
// base's two Movers, and the third finds none left and is added. Children are matched by name, so
// Body changes the first Body only, and Tail is appended.
const char* kDerived = R"({"type": "Template", "extends": "t/base", "name": "Derived",
    "transform": {"position": [5, 6]},
    "components": [
        {"type": "Mover", "fields": {"Speed": 5, "Waypoints": ["Arm"]}},
        {"type": "Mover", "enabled": false},
        {"type": "Mover", "fields": {"Target": "Body/Bar"}}
    ],
    "children": [
        {"name": "Body", "active": false, "children": [{"name": "Bar", "layer": "Player"}, {"name": "Glow"}]},
        {"name": "Tail"}
    ]})";

// Assets are looked up by path without the extension, so "t/base.json" is "t/base" both in
// "extends" and in FindTemplate. The settings file supplies the layer names that the templates
// use.
Loaded LoadTemplates() {
    return LoadContent({{"settings.json", kTestSettings},
                        {"u/data.json", R"({"type": "SO_TestUnit", "Name": "data"})"},
                        {"t/base.json", kBase},
                        {"t/derived.json", kDerived}});
}

// Lists direct children only, in sibling order and with duplicates kept, so one comparison checks
// count, order and names.
std::vector<std::string> ChildNames(const GameObject* go) {
    std::vector<std::string> out;
    for (Transform* c : go->transform()->children()) out.push_back(c->gameObject()->name());
    return out;
}

}  // namespace

// Checks how the short forms in the JSON are filled out, and that a prototype is a complete tree
// with resolved references although its components are never enabled.
TEST(Templates, PrototypeHoldsTheTreeAndRunsNoHook) {
    Loaded l = LoadTemplates();
    ASSERT_EQ(l.problems, std::vector<std::string>{});
    const GameObject* base = l.db->FindTemplate("t/base");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->name(), "Base");
    // "Enemy" is layer 7 in kTestSettings.
    EXPECT_EQ(base->layer(), 7);
    // Two numbers leave z at 0, a single rotation number is the angle about z in degrees, and a
    // single scale number fills all three axes.
    EXPECT_EQ(base->transform()->localPosition(), engine::Vector3(1, 2, 0));
    EXPECT_NEAR(base->transform()->localRotation().zAngle(), 90.0f, 1e-4f);
    EXPECT_EQ(base->transform()->localScale(), engine::Vector3(2, 2, 2));
    EXPECT_EQ(ChildNames(base), (std::vector<std::string>{"Body", "Body", "Arm"}));
    auto movers = base->GetComponents<Mover>();
    ASSERT_EQ(movers.size(), 2u);
    EXPECT_EQ(movers[0]->Data, l.db->Get<SO_TestUnit>("u/data"));
    // The path "Body" fits two children; the first one wins.
    EXPECT_EQ(movers[0]->Target.get(), base->transform()->GetChild(0));
    EXPECT_FALSE(movers[0]->isActiveAndEnabled());  // dormant: never awake
    EXPECT_EQ(base->transform()->GetChild(0)->gameObject()->GetComponent<Shape>()->radius(), 0.25f);
    // Asking for a template by component type gives the first such component on its root.
    EXPECT_EQ(l.db->FindTemplate<Mover>("t/base"), movers[0]);
}

// The derived template is checked against both sources: what kDerived states must win, and what it
// leaves out must come from kBase.
TEST(Templates, ExtendsOverridesByTypeAndNameAndKeepsTheRest) {
    Loaded l = LoadTemplates();
    ASSERT_EQ(l.problems, std::vector<std::string>{});
    const GameObject* d = l.db->FindTemplate("t/derived");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->name(), "Derived");
    EXPECT_EQ(d->layer(), 7);                                                   // inherited
    // A transform is merged member by member: kDerived gives only a position, so the base's
    // rotation of 90 remains.
    EXPECT_EQ(d->transform()->localPosition(), engine::Vector3(5, 6, 0));        // replaced
    EXPECT_NEAR(d->transform()->localRotation().zAngle(), 90.0f, 1e-4f);        // inherited member
    EXPECT_EQ(ChildNames(d), (std::vector<std::string>{"Body", "Body", "Arm", "Tail"}));

    auto movers = d->GetComponents<Mover>();
    ASSERT_EQ(movers.size(), 3u);  // two overridden, one added
    EXPECT_EQ(movers[0]->Speed, 5.0f);
    EXPECT_EQ(movers[0]->Data, l.db->Get<SO_TestUnit>("u/data"));  // an untouched field stays
    Transform* body = d->transform()->GetChild(0);
    Transform* arm = d->transform()->GetChild(2);
    EXPECT_EQ(movers[0]->Target.get(), body);  // the base's path, resolved in the derived tree
    ASSERT_EQ(movers[0]->Waypoints.size(), 1u);  // a list is replaced whole
    EXPECT_EQ(movers[0]->Waypoints[0].get(), arm);
    // The second entry sets only "enabled", so the Speed of 2 comes from the base.
    EXPECT_EQ(movers[1]->Speed, 2.0f);
    EXPECT_FALSE(movers[1]->enabled());
    EXPECT_EQ(movers[2]->Target.get(), body->Find("Bar"));

    EXPECT_FALSE(body->gameObject()->activeSelf());
    // Children of a matched child are merged by the same rule one level down: Bar exists in the
    // base and is changed, Glow does not and is appended.
    EXPECT_EQ(ChildNames(body->gameObject()), (std::vector<std::string>{"Bar", "Glow"}));
    EXPECT_EQ(body->Find("Bar")->gameObject()->layer(), 8);
    ASSERT_NE(body->gameObject()->GetComponent<Shape>(), nullptr);  // the base's component stays
    EXPECT_EQ(d->transform()->GetChild(1)->gameObject()->layer(), 5);  // the second Body, untouched

    // The base prototype is a tree of its own, untouched by the derived one.
    const GameObject* base = l.db->FindTemplate("t/base");
    // Guards against the merge writing into the base: Speed is still 1, and Target points at the
    // base's own Body rather than the derived one.
    EXPECT_EQ(base->GetComponent<Mover>()->Speed, 1.0f);
    EXPECT_EQ(base->GetComponent<Mover>()->Target.get(), base->transform()->GetChild(0));
}

// The JSON mixes two kinds of reference. Paths such as "Body/Bar", and "." for the root itself,
// name objects in the tree and must follow the clone. "u/data" and "t/unit" name assets and must
// stay shared.
TEST(Templates, CloneRemapsReferencesInsideTheTreeOnly) {
    Loaded l = LoadContent({{"u/data.json", R"({"type": "SO_TestUnit"})"},
                            {"t/unit.json", R"({"type": "Template", "name": "Unit",
        "components": [{"type": "Mover", "fields": {"Target": "Body/Bar", "Buddy": "Body", "Marker": ".",
            "Waypoints": [".", "Body"], "band": {"Anchor": "Body/Bar"}, "Data": "u/data", "Self": "t/unit"}}],
        "children": [{"name": "Body", "components": [{"type": "Mover"}], "children": [{"name": "Bar"}]}]})"}});
    ASSERT_EQ(l.problems, std::vector<std::string>{});
    const GameObject* proto = l.db->FindTemplate("t/unit");
    const Mover* pm = proto->GetComponent<Mover>();
    ASSERT_EQ(pm->Self, pm);  // a template may name itself

    // The world is declared after l and so is destroyed first, while the assets and prototypes its
    // clones refer to still exist.
    engine::World world(testsupport::QuietWorld());
    std::vector<std::string> journal;
    // The journal is not a described field, so content cannot set it. It is put on the prototype
    // before cloning because the clone carries the pointer over and needs it already when Awake
    // runs.
    const_cast<Mover*>(pm)->journal = &journal;
    // Given a component, Instantiate clones the whole object it sits on and returns the matching
    // component of the clone.
    Mover* m = engine::Instantiate(world.scene(), pm, engine::Vector3(3, 4, 0), engine::Quaternion::identity());
    ASSERT_NE(m, nullptr);
    GameObject* clone = m->gameObject();
    Transform* body = clone->transform()->Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(clone->transform()->position(), engine::Vector3(3, 4, 0));
    EXPECT_EQ(m->Target.get(), body->Find("Bar"));
    // The path names an object but the field is a Mover pointer, so it resolves to the Mover on
    // that object.
    EXPECT_EQ(m->Buddy, body->gameObject()->GetComponent<Mover>());
    EXPECT_EQ(m->Marker.get(), clone);
    ASSERT_EQ(m->Waypoints.size(), 2u);
    EXPECT_EQ(m->Waypoints[0].get(), clone->transform());
    EXPECT_EQ(m->Waypoints[1].get(), body);
    EXPECT_EQ(m->band.Anchor.get(), body->Find("Bar"));  // inside a nested record too
    EXPECT_EQ(m->Data, l.db->Get<SO_TestUnit>("u/data"));  // assets stay
    EXPECT_EQ(m->Self, pm);                                // so does the template, even its own
    EXPECT_TRUE(m->isActiveAndEnabled());
    // Body has a Mover too, but its journal is null and it leaves no entry; only the root's two
    // hooks show, Awake before OnEnable.
    EXPECT_EQ(journal, (std::vector<std::string>{"Unit.Awake", "Unit.OnEnable"}));
    // The prototype still points into its own tree.
    EXPECT_EQ(pm->Target.get(), proto->transform()->Find("Body/Bar"));
}

// Two children extend the same template, one with overrides and one with only a new name. This
// shows whose root a path starts from: the template in which that path was written.
TEST(Templates, NestedTemplateKeepsItsOwnPathsAndTakesOverrides) {
    Loaded l = LoadContent({{"t/bar.json", R"({"type": "Template", "name": "HealthBar",
        "components": [{"type": "Mover", "fields": {"Target": "Fill", "Speed": 1}}], "children": [{"name": "Fill"}]})"},
                            {"t/unit.json", R"({"type": "Template", "name": "Unit",
        "components": [{"type": "Mover", "fields": {"Target": "HealthBar/Fill"}}],
        "children": [{"extends": "t/bar", "components": [{"type": "Mover", "fields": {"Speed": 7, "Marker": "."}}]},
                     {"extends": "t/bar", "name": "ManaBar"}]})"}});
    ASSERT_EQ(l.problems, std::vector<std::string>{});
    const GameObject* unit = l.db->FindTemplate("t/unit");
    // The first child gives no name and keeps "HealthBar" from t/bar; the second replaces it.
    EXPECT_EQ(ChildNames(unit), (std::vector<std::string>{"HealthBar", "ManaBar"}));
    Transform* health = unit->transform()->GetChild(0);
    const Mover* hm = health->gameObject()->GetComponent<Mover>();
    EXPECT_EQ(hm->Target.get(), health->Find("Fill"));  // relative to the nested template's root
    EXPECT_EQ(hm->Speed, 7.0f);
    EXPECT_EQ(hm->Marker.get(), unit);  // the override's paths are the outer template's
    // The outer template may reach into a nested one, as "HealthBar/Fill" does.
    EXPECT_EQ(unit->GetComponent<Mover>()->Target.get(), health->Find("Fill"));
    Transform* mana = unit->transform()->GetChild(1);
    // Each use of t/bar gets a tree of its own, so ManaBar's Target is its own Fill, not
    // HealthBar's.
    EXPECT_EQ(mana->gameObject()->GetComponent<Mover>()->Target.get(), mana->Find("Fill"));
}

// A scene has several roots, so a path in a plain root object starts with a root's name, as in
// "Boss/Body". Camera refers to Boss, which comes later in the file, so its references can only be
// settled once the later root exists too.
TEST(Scenes, InstantiateSceneRemapsReferencesBetweenRootsAndWakesInFileOrder) {
    Loaded l = LoadContent({{"t/unit.json", R"({"type": "Template", "name": "Unit",
        "components": [{"type": "Mover", "fields": {"Target": "Body"}}], "children": [{"name": "Body"}]})"},
                            {"game.json", R"({"type": "Scene", "objects": [
        {"name": "Camera", "components": [{"type": "Mover", "fields": {"Target": "Boss/Body", "Buddy": "Boss"}}]},
        {"extends": "t/unit", "name": "Boss", "transform": {"position": [0, 20]}},
        {"name": "Hidden", "active": false, "components": [{"type": "Mover"}]}]})"}});
    ASSERT_EQ(l.problems, std::vector<std::string>{});
    ASSERT_TRUE(l.db->HasScene("game"));
    engine::World world(testsupport::QuietWorld());
    std::vector<GameObject*> roots = l.db->InstantiateScene("game", world.scene());
    // An inactive root is created and returned like the others, which keeps the indexes below in
    // step with the file.
    ASSERT_EQ(roots.size(), 3u);
    GameObject* boss = roots[1];
    Mover* camera = roots[0]->GetComponent<Mover>();
    EXPECT_EQ(camera->Target.get(), boss->transform()->Find("Body"));
    EXPECT_EQ(camera->Buddy, boss->GetComponent<Mover>());
    // Boss's path was written in t/unit and stays relative to Boss, whereas Camera's path to the
    // same object starts at the scene.
    EXPECT_EQ(boss->GetComponent<Mover>()->Target.get(), boss->transform()->Find("Body"));
    EXPECT_EQ(boss->transform()->position(), engine::Vector3(0, 20, 0));
    EXPECT_TRUE(camera->isActiveAndEnabled());
    EXPECT_FALSE(roots[2]->activeSelf());
    EXPECT_EQ(world.scene().Find("Boss/Body"), boss->transform()->Find("Body")->gameObject());
    // An unknown scene name gives an empty list, so callers can test the result.
    EXPECT_TRUE(l.db->InstantiateScene("nope", world.scene()).empty());
}
