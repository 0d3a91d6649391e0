/*
 * Pins down the geometry beneath the physics queries with small hand-computed cases. Two tables
 * drive Overlaps and Raycast on bare shapes, with no world involved; the last test builds a parent
 * and child to check how colliders turn their fields and transforms into world shapes.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/Shape2D.h"

using engine::Shape2D;
using engine::Vector2;

TEST(Shape2D, OverlapAndContainment) {
    struct Case {
        const char* name;
        Shape2D a, b;
        bool overlap;
    };
    // Touching counts as overlap: centres 2 apart with radii 1 + 1. The circle at (1.5, 1.5) is
    // 0.71 from the corner (1, 1), within 0.8, but 0.85 from (0.9, 0.9). A square of side 2 turned
    // by 45 degrees has a face 1 from its centre along the diagonal, so the circle at (0.9, 0.9),
    // 1.27 out, is 0.27 from it. The thin box lies inside the turned one's bounding rectangle, and
    // only the turned box's own axis separates them.
    const std::vector<Case> cases = {
        {"circles touching", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({2, 0}, 1), true},
        {"circles apart", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({2.01f, 0}, 1), false},
        {"circle near a box corner", Shape2D::Circle({1.5f, 1.5f}, 0.8f), Shape2D::Box({0, 0}, {2, 2}), true},
        {"circle just off a box corner", Shape2D::Circle({1.5f, 1.5f}, 0.8f), Shape2D::Box({0, 0}, {1.8f, 1.8f}), false},
        {"circle off a turned box's corner", Shape2D::Circle({1.3f, 1.3f}, 0.3f), Shape2D::Box({0, 0}, {2, 2}, 45), false},
        {"circle on a turned box's face", Shape2D::Circle({0.9f, 0.9f}, 0.3f), Shape2D::Box({0, 0}, {2, 2}, 45), true},
        {"boxes apart on a turned axis", Shape2D::Box({0, 0}, {2, 2}, 45), Shape2D::Box({2.5f, 0}, {2, 2}), false},
        {"boxes crossing", Shape2D::Box({0, 0}, {4, 0.5f}, 30), Shape2D::Box({0, 0}, {0.5f, 4}, 0), true},
        {"thin box beside a turned one", Shape2D::Box({0, 0}, {2, 2}, 45), Shape2D::Box({1.2f, 1.2f}, {0.2f, 0.2f}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::Overlaps(c.a, c.b), c.overlap) << c.name;
        // Overlap has no direction, so circle against box must agree with box against circle.
        EXPECT_EQ(engine::Overlaps(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
    Shape2D turned = Shape2D::Box({1, 1}, {2, 1}, 90);  // 1 wide, 2 tall once turned
    // From the centre this is (0.4, 0.9), which fits half extents of 0.5 and 1 after the turn; the
    // next point swaps the two and falls outside.
    EXPECT_TRUE(turned.ContainsPoint({1.4f, 1.9f}));
    EXPECT_FALSE(turned.ContainsPoint({1.9f, 1.4f}));
    engine::Rect b = turned.Bounds();
    EXPECT_NEAR(b.width, 1.0f, 1e-5f);
    EXPECT_NEAR(b.height, 2.0f, 1e-5f);
}

TEST(Shape2D, Raycasts) {
    struct Case {
        const char* name;
        Shape2D shape;
        Vector2 origin, dir;
        float max;
        bool hit;
        float distance;
        Vector2 normal;
    };
    // The near side of the first circle is at 5 - 1 = 4, so a reach of 3.9 just misses. A ray
    // starting inside hits at distance 0 with a normal facing back along the ray. The turned box
    // shows its corner first, half a diagonal from its centre.
    const std::vector<Case> cases = {
        {"circle ahead", Shape2D::Circle({5, 0}, 1), {0, 0}, {1, 0}, 10, true, 4, {-1, 0}},
        {"circle beyond reach", Shape2D::Circle({5, 0}, 1), {0, 0}, {1, 0}, 3.9f, false, 0, {}},
        {"circle behind", Shape2D::Circle({-5, 0}, 1), {0, 0}, {1, 0}, 10, false, 0, {}},
        {"start inside", Shape2D::Circle({0, 0}, 1), {0.5f, 0}, {0, 1}, 10, true, 0, {0, -1}},
        {"box face", Shape2D::Box({0, 5}, {2, 2}), {0, 0}, {0, 1}, 10, true, 4, {0, -1}},
        {"turned box corner first", Shape2D::Box({5, 0}, {2, 2}, 45), {0, 0}, {1, 0}, 10, true, 5 - 1.41421f, {}},
        {"box missed", Shape2D::Box({5, 3}, {2, 2}), {0, 0}, {1, 0}, 10, false, 0, {}},
    };
    for (const Case& c : cases) {
        engine::RayHit2D h;
        bool hit = engine::Raycast(c.shape, c.origin, c.dir, c.max, h);
        ASSERT_EQ(hit, c.hit) << c.name;
        // After a miss the hit record is not looked at.
        if (!hit) continue;
        EXPECT_NEAR(h.distance, c.distance, 1e-4f) << c.name;
        // A zero normal in the table means it is not checked, as for the corner hit, where two
        // faces meet.
        if (c.normal != Vector2{}) {
            EXPECT_NEAR(h.normal.x, c.normal.x, 1e-4f) << c.name;
            EXPECT_NEAR(h.normal.y, c.normal.y, 1e-4f) << c.name;
        }
    }
}

TEST(Colliders, WorldShapeFollowsTheTransform) {
    physicstest::PhysicsScene s;
    auto* parent = s.world.CreateGameObject("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 3, 1});
    auto* child = s.world.CreateGameObject("child", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    auto* circle = child->AddComponent<engine::CircleCollider2D>();
    circle->radius = 0.5f;
    circle->offset = {0, 1};
    // Radius takes the larger scale; the offset is scaled and turned with the object.
    EXPECT_NEAR(circle->worldRadius(), 1.5f, 1e-5f);
    Vector2 c = circle->worldCenter();
    EXPECT_NEAR(c.x, 10 - 3, 1e-4f);  // local (1, 1) scaled to (2, 3), turned a quarter: (-3, 2)
    EXPECT_NEAR(c.y, 2, 1e-4f);

    auto* box = child->AddComponent<engine::BoxCollider2D>();
    box->size = {1, 1};
    // Measured along the box's own axes, so the quarter turn does not swap the sides; only
    // bounds() below shows them swapped.
    Vector2 size = box->worldSize();
    EXPECT_NEAR(size.x, 2, 1e-4f);
    EXPECT_NEAR(size.y, 3, 1e-4f);
    engine::Rect b = box->bounds();  // turned a quarter: 3 wide, 2 tall
    EXPECT_NEAR(b.width, 3, 1e-4f);
    EXPECT_NEAR(b.height, 2, 1e-4f);

    parent->transform()->SetLocalScale({-2, 3, 1});  // mirrored: same size
    EXPECT_NEAR(box->worldSize().x, 2, 1e-4f);
}
