/*
 * Checks the scene's list of changed transforms, which records only those that asked for tracking.
 * A change to a tracked transform or to one of its parents puts it on the list, and draining the
 * list reports and empties it. MakeTree builds a chain with only the leaf tracked, each test makes
 * changes, and Drain turns what was reported into names to compare.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.h"

using engine::GameObject;
using engine::Transform;
using engine::World;

namespace {

// Sorting and removing repeats means the tests depend neither on the order of reports nor on how
// often one transform is reported. Names are copied out, so no transform reference outlives the
// callback.
std::vector<std::string> Drain(engine::Scene& scene) {
    std::vector<std::string> seen;
    scene.DrainTransformChanges([&](Transform& t) { seen.push_back(t.gameObject()->name()); });
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    return seen;
}

struct Tree {
    GameObject* root;
    GameObject* mid;
    GameObject* leaf;
    GameObject* other;
};

Tree MakeTree(World& w) {
    Tree t;
    t.root = w.CreateGameObject("root");
    t.mid = w.CreateGameObject("mid", t.root->transform());
    t.leaf = w.CreateGameObject("leaf", t.mid->transform());
    t.other = w.CreateGameObject("other");
    // Changes to root and mid can only be seen through the leaf, as they are not tracked
    // themselves.
    t.leaf->transform()->AddTracking();
    // Building the tree may itself record changes, so the list is emptied to let each test see
    // only its own.
    w.scene().DiscardTransformChanges();
    return t;
}

}  // namespace

TEST(TransformTracking, ReportsTrackedTransformsWhenThemOrAParentChange) {
    struct Case {
        const char* name;
        void (*change)(Tree&);
        std::vector<std::string> expected;
    };
    // A layer change is reported too, although it moves nothing. Untracked objects and leaves that
    // gave up tracking must yield an empty list.
    const std::vector<Case> cases = {
        {"own position", [](Tree& t) { t.leaf->transform()->SetLocalPosition({1, 2, 0}); }, {"leaf"}},
        {"parent rotation", [](Tree& t) { t.mid->transform()->RotateZ(30); }, {"leaf"}},
        {"root scale", [](Tree& t) { t.root->transform()->SetLocalScale({2, 2, 2}); }, {"leaf"}},
        {"layer", [](Tree& t) { t.leaf->SetLayer(8); }, {"leaf"}},
        {"reparented", [](Tree& t) { t.mid->transform()->SetParent(t.other->transform()); }, {"leaf"}},
        {"untracked object", [](Tree& t) { t.other->transform()->SetPosition({5, 5, 0}); }, {}},
        {"after untracking", [](Tree& t) {
             t.leaf->transform()->RemoveTracking();
             t.root->transform()->SetPosition({3, 0, 0});
         }, {}},
    };
    for (const Case& c : cases) {
        World w(enginetest::QuietWorld());
        Tree t = MakeTree(w);
        c.change(t);
        EXPECT_EQ(Drain(w.scene()), c.expected) << c.name;
        // Draining must leave nothing pending, whether or not it reported something.
        EXPECT_EQ(w.scene().pendingTransformChanges(), 0u) << c.name;
    }
}

TEST(TransformTracking, FollowsSubtreesThatMoveBetweenParents) {
    World w(enginetest::QuietWorld());
    Tree t = MakeTree(w);
    t.mid->transform()->SetParent(t.other->transform());
    // The move between parents is itself a reported change, so it is drained here to keep it out
    // of the next check.
    Drain(w.scene());
    t.root->transform()->SetPosition({1, 0, 0});  // the old parent no longer carries the leaf
    EXPECT_TRUE(Drain(w.scene()).empty());
    t.other->transform()->SetPosition({1, 0, 0});  // the new one does
    EXPECT_EQ(Drain(w.scene()), std::vector<std::string>{"leaf"});
}

TEST(TransformTracking, DestroyedTransformsLeaveTheList) {
    World w(enginetest::QuietWorld());
    Tree t = MakeTree(w);
    t.other->transform()->AddTracking();
    // The move puts the transform on the list before it is destroyed, so the drain below would
    // reach a freed object if destruction did not take it off.
    t.other->transform()->SetPosition({1, 1, 0});
    engine::Destroy(t.other);
    w.Frame(0.0);  // frees it
    EXPECT_TRUE(Drain(w.scene()).empty());
}
