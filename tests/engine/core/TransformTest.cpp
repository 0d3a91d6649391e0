/*
 * Checks world placements reported by transforms against a slow, direct calculation. Reference
 * rebuilds position, rotation and scale from the local values of a transform and its parents, and
 * ExpectPlacement compares the two. The main test reads every placement, makes one change to a
 * small tree and reads them all again, so a world value kept from the first read would show up as
 * wrong. A second test does the same for a copied object and its child.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/World.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// The world placement composed from the local values up the chain, step by step.
struct Placement {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Recurses to the topmost parent, whose world placement is its local one, then applies one level
// at a time on the way back down.
Placement Reference(const Transform* t) {
    if (t->parent() == nullptr) return {t->localPosition(), t->localRotation(), t->localScale()};
    Placement p = Reference(t->parent());
    // The order matters: the local position is scaled by the parent, then turned by it, then added
    // to its position. Scales multiply axis by axis.
    return {p.position + p.rotation * Vector3::Scale(p.scale, t->localPosition()), p.rotation * t->localRotation(),
            Vector3::Scale(p.scale, t->localScale())};
}

void ExpectPlacement(const Transform* t, const std::string& label) {
    Placement r = Reference(t);
    EXPECT_NEAR(t->position().x, r.position.x, 1e-4f) << label << " " << t->gameObject()->name();
    EXPECT_NEAR(t->position().y, r.position.y, 1e-4f) << label << " " << t->gameObject()->name();
    // Only z is compared, since the turns in this test are all about that axis.
    EXPECT_NEAR(t->rotation().eulerAngles().z, r.rotation.eulerAngles().z, 1e-3f) << label;
    EXPECT_NEAR(t->lossyScale().x, r.scale.x, 1e-5f) << label << " " << t->gameObject()->name();
    EXPECT_NEAR(t->lossyScale().y, r.scale.y, 1e-5f) << label << " " << t->gameObject()->name();
}

// The chain is root, mid, leaf; other stands apart as a second possible parent.
struct Tree {
    GameObject* root;
    GameObject* mid;
    GameObject* leaf;
    GameObject* other;
};

}  // namespace

// Every change here or above shows at once in the world placement of the whole tree.
TEST(Transform, WorldPlacementFollowsEveryChangeAfterBeingRead) {
    struct Case {
        const char* name;
        std::function<void(Tree&)> change;
    };
    const Case cases[] = {
        {"root moved", [](Tree& t) { t.root->transform()->SetPosition({3, -2, 0}); }},
        {"root turned", [](Tree& t) { t.root->transform()->SetLocalEulerAngles({0, 0, 90}); }},
        {"root scaled", [](Tree& t) { t.root->transform()->SetLocalScale({2, 0.5f, 1}); }},
        {"mid moved in the world", [](Tree& t) { t.mid->transform()->SetPosition({-4, 4, 0}); }},
        {"mid turned in the world", [](Tree& t) { t.mid->transform()->SetRotation(Quaternion::AngleZ(-45)); }},
        {"leaf scaled", [](Tree& t) { t.leaf->transform()->SetLocalScale({3, 3, 1}); }},
        {"mid to another parent, keeping its place",
         [](Tree& t) { t.mid->transform()->SetParent(t.other->transform(), true); }},
        {"mid to another parent, keeping its locals",
         [](Tree& t) { t.mid->transform()->SetParent(t.other->transform(), false); }},
        {"mid to the root", [](Tree& t) { t.mid->transform()->SetParent(nullptr, false); }},
        // A parent with no turn or scale of its own still passes on the turn above it.
        {"mid unscaled under the turned root", [](Tree& t) { t.mid->transform()->SetLocalScale({1, 1, 1}); }},
        {"mid unscaled, leaf placed in the world",
         [](Tree& t) {
             t.mid->transform()->SetLocalScale({1, 1, 1});
             // Placing the leaf in the world has to work back through the root's 30 degree turn
             // even though mid has none of its own, and reading it at once must return the same
             // point.
             t.leaf->transform()->SetPosition({2, 3, 0});
             EXPECT_NEAR(t.leaf->transform()->position().x, 2.0f, 1e-5f);
             EXPECT_NEAR(t.leaf->transform()->position().y, 3.0f, 1e-5f);
         }},
        {"leaf moved, then root moved",
         [](Tree& t) {
             t.leaf->transform()->SetLocalPosition({0, 5, 0});
             // The leaf's own change is still unread when its ancestor moves, so both must appear
             // together in the next read.
             t.root->transform()->Translate({1, 1, 0});
         }},
    };
    for (const Case& c : cases) {
        // Each case gets a new world and tree, so one change cannot leak into the next case.
        engine::World w;
        Tree t{w.CreateGameObject("root"), nullptr, nullptr, w.CreateGameObject("other")};
        t.mid = w.CreateGameObject("mid", t.root->transform());
        t.leaf = w.CreateGameObject("leaf", t.mid->transform());
        t.root->transform()->SetLocalPosition({1, 2, 0});
        t.root->transform()->SetLocalEulerAngles({0, 0, 30});
        t.mid->transform()->SetLocalPosition({0, 1, 0});
        t.mid->transform()->SetLocalScale({2, 2, 1});
        // Worked through: mid lies at (1, 2) plus (0, 1) turned by 30 degrees, about (0.5, 2.87).
        // The leaf's (1, 0) is doubled by mid's scale and turned to (1.73, 1), which puts it near
        // (2.23, 3.87).
        t.leaf->transform()->SetLocalPosition({1, 0, 0});
        t.other->transform()->SetLocalPosition({-5, 0, 0});
        t.other->transform()->SetLocalScale({0.5f, 0.5f, 1});
        // This read is part of the test and not just a check of the setup: it makes the transforms
        // work out their world placement before the change, so that anything remembered has a
        // chance to go stale.
        for (GameObject* g : {t.root, t.mid, t.leaf, t.other}) ExpectPlacement(g->transform(), "before");
        c.change(t);
        for (GameObject* g : {t.root, t.mid, t.leaf, t.other}) ExpectPlacement(g->transform(), c.name);
    }
}

// An instance's children sit under the instance, wherever it was placed.
TEST(Transform, InstanceChildrenAreComposedUnderTheInstance) {
    engine::World w;
    GameObject* proto = w.CreateGameObject("unit");
    GameObject* bar = w.CreateGameObject("bar", proto->transform());
    bar->transform()->SetLocalPosition({0, 1, 0});
    // The prototype's child is read before copying for the same reason. Its world y of 1 must not
    // travel into the copy, whose child belongs at (4, 4) plus (0, 1).
    EXPECT_FLOAT_EQ(bar->transform()->position().y, 1.0f);
    GameObject* copy = w.scene().Instantiate(*proto, Vector3{4, 4, 0}, Quaternion::identity(), nullptr);
    Transform* copyBar = copy->transform()->Find("bar");
    // This must be an ASSERT, because the pointer is used right after it.
    ASSERT_NE(copyBar, nullptr);
    EXPECT_FLOAT_EQ(copyBar->position().x, 4.0f);
    EXPECT_FLOAT_EQ(copyBar->position().y, 5.0f);
}
