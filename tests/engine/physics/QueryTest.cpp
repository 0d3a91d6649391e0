/*
 * Checks the overlap, point and ray queries of Physics2D against a plain walk over the colliders,
 * for both the set found and its order. RandomScene builds a seeded scene, changes it and keeps
 * its own list of enabled colliders in enabling order; the Reference functions filter that list
 * with single-shape tests, and CheckQueries compares the names from both sides. Building, changes
 * and queries draw from one generator, so adding or moving a draw alters everything after it. The
 * smaller tests at the end place colliders by hand to pin down non-finite values, filtering, order
 * and depth.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "PhysicsScene.h"

using engine::Collider2D;
using engine::LayerMask;
using engine::Shape2D;
using engine::Vector2;
using physicstest::Names;
using physicstest::PhysicsScene;

namespace {

enum class Mix { Circles, Boxes, Mixed };

struct SceneCase {
    const char* name;
    uint32_t seed;
    int count;
    Mix mix;
    // Range of a box's sides and of a circle's diameter, before the object's scale is applied.
    float minSize, maxSize;
    float spread;        // colliders lie in [-spread, spread]^2
    float farFraction;   // share placed very far away (outside any sensible grid)
    float cellSize;
};

// A random scene that knows, for the reference, in which order its colliders were enabled.
class RandomScene {
public:
    RandomScene(const SceneCase& c) : c_(c), rng_(c.seed) {
        s_.physics.SetCellSize(c.cellSize);
        // Must exist before the first Add, which hangs about one collider in ten under it.
        parent_ = s_.world.CreateGameObject("parent");
        for (int i = 0; i < c.count; ++i) Add();
    }

    PhysicsScene& scene() { return s_; }
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
    int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
    // Braced initialisers are evaluated left to right, so x is drawn before y and a seed keeps
    // giving the same scene.
    Vector2 Point() { return {Uniform(-c_.spread, c_.spread), Uniform(-c_.spread, c_.spread)}; }
    LayerMask Mask() {
        static constexpr int kLayers[] = {0, 7, 8, 10};
        LayerMask m;
        for (int l : kLayers) {
            // Each layer gets in with a chance of two in three, so about one mask in 81 takes none
            // of the four and the query should find nothing.
            if (Int(0, 2) > 0) m = m | LayerMask::Of({l});
        }
        return m;
    }

    void Add() {
        static constexpr int kLayers[] = {0, 7, 8, 10};
        // Numbers are not reused after a collider is destroyed, so a name stands for one collider
        // and comparing names is as strict as comparing pointers.
        const int n = next_++;
        bool parented = Int(0, 9) == 0;
        engine::GameObject* go =
            s_.world.CreateGameObject("c" + std::to_string(n), parented ? parent_->transform() : nullptr);
        go->SetLayer(kLayers[Int(0, 3)]);
        // A far collider may land up to 5000 away on each axis, while the queries are centred
        // within the spread.
        Vector2 p = Uniform(0, 1) < c_.farFraction ? Vector2{Uniform(-5000, 5000), Uniform(-5000, 5000)} : Point();
        go->transform()->SetPosition({p.x, p.y, Uniform(-2, 5)});
        go->transform()->SetEulerAngles({0, 0, Uniform(0, 360)});
        float scale = Uniform(0.5f, 1.5f);
        go->transform()->SetLocalScale({scale, scale * Uniform(0.8f, 1.2f), 1});
        bool box = c_.mix == Mix::Boxes || (c_.mix == Mix::Mixed && Int(0, 1) == 1);
        Collider2D* col;
        if (box) {
            auto* b = go->AddComponent<engine::BoxCollider2D>();
            b->size = {Uniform(c_.minSize, c_.maxSize), Uniform(c_.minSize, c_.maxSize)};
            col = b;
        } else {
            auto* ci = go->AddComponent<engine::CircleCollider2D>();
            // Halved so that the size range means a diameter here: a draw of 3 gives a radius of
            // 1.5, as wide as a box of side 3.
            ci->radius = Uniform(c_.minSize, c_.maxSize) * 0.5f;
            col = ci;
        }
        col->offset = Int(0, 3) == 0 ? Vector2{Uniform(-1, 1), Uniform(-1, 1)} : Vector2{};
        col->SyncShape();
        all_.push_back(col);
        // A new collider is enabled from the start, as the parent is never switched off, so it
        // takes the last place in the enabling order.
        order_.push_back(col);
    }

    // A round of changes of every kind, without a physics step.
    void Shake() {
        for (Collider2D* c : all_) {
            // About one in five moves. order_ is left alone, since a move must not change a
            // collider's place in the results.
            if (!engine::IsAlive(c) || Int(0, 4) != 0) continue;
            Vector2 p = c->transform()->position();
            c->transform()->SetPosition(p + Vector2{Uniform(-1, 1), Uniform(-1, 1)});
        }
        // Moves and turns the parented colliders without touching their own transforms, so a query
        // has to notice a change made higher up.
        parent_->transform()->SetPosition(Point());
        parent_->transform()->RotateZ(Uniform(0, 90));
        for (int i = 0; i < 5; ++i) {
            Collider2D* c = Pick();
            // Only the layer changes here; the reference expects the collider to keep its place in
            // the order.
            if (c != nullptr) c->gameObject()->SetLayer(Int(0, 1) ? 7 : 8);
        }
        for (int i = 0; i < 5; ++i) {
            // Picked afresh on each pass, because the switch below may shorten or lengthen all_.
            Collider2D* c = Pick();
            if (c == nullptr) continue;
            switch (Int(0, 3)) {
                case 0: SetEnabled(c, !c->enabled()); break;
                case 1: SetActive(c, !c->gameObject()->activeSelf()); break;
                // Inside the class this name means the member below, which also takes the collider
                // off both lists, not engine::Destroy.
                case 2: Destroy(c); break;
                default: Add(); break;
            }
        }
        // A picked circle grows by half, say from radius 1 to 1.5. A picked box gets SyncShape
        // with nothing changed, which should leave the results as they were.
        Collider2D* c = Pick();
        if (c != nullptr) {
            // A shape field changed at run time and announced.
            if (auto* ci = dynamic_cast<engine::CircleCollider2D*>(c)) ci->radius *= 1.5f;
            c->SyncShape();
        }
    }
    // Shifts all live colliders in one go, where Shake moves about one in five, so hardly any is
    // still where the last step saw it.
    void MoveAll() {
        for (Collider2D* c : all_) {
            if (engine::IsAlive(c)) c->transform()->Translate({Uniform(-0.3f, 0.3f), Uniform(-0.3f, 0.3f), 0});
        }
    }

    // The colliders a query can see, in the order they were enabled.
    std::vector<Collider2D*> Visible(LayerMask mask) const {
        std::vector<Collider2D*> out;
        for (Collider2D* c : order_) {
            // Layer and state are read at the time of the call, so a change made since the last
            // step already counts in the reference.
            if (c->isActiveAndEnabled() && mask.Contains(c->layer())) out.push_back(c);
        }
        return out;
    }

private:
    Collider2D* Pick() {
        // Without this the range below would be 0 to -1, which uniform_int_distribution does not
        // allow. Callers check for null.
        if (all_.empty()) return nullptr;
        Collider2D* c = all_[static_cast<size_t>(Int(0, static_cast<int>(all_.size()) - 1))];
        return engine::IsAlive(c) ? c : nullptr;
    }
    // Takes the collider out and appends it only if it is now both enabled and on an active
    // object. With c, a, b in the list, switching a off leaves c, b, and switching it on again
    // gives c, b, a. Enabling a collider whose object is still inactive keeps it out.
    void Reorder(Collider2D* c) {
        std::erase(order_, c);
        if (c->isActiveAndEnabled()) order_.push_back(c);
    }
    void SetEnabled(Collider2D* c, bool on) {
        c->SetEnabled(on);
        Reorder(c);
    }
    void SetActive(Collider2D* c, bool on) {
        c->gameObject()->SetActive(on);
        Reorder(c);
    }
    void Destroy(Collider2D* c) {
        // Both lists drop the pointer, so neither Visible nor Pick can hand out a destroyed
        // collider.
        std::erase(order_, c);
        std::erase(all_, c);
        engine::Destroy(c->gameObject());
    }

    SceneCase c_;
    std::mt19937 rng_;
    PhysicsScene s_;
    engine::GameObject* parent_ = nullptr;
    std::vector<Collider2D*> all_;
    std::vector<Collider2D*> order_;  // the enabled ones, in enabling order
    int next_ = 0;
};

// Keeps the order of Visible, so the result is also the order in which the query must report its
// hits.
std::vector<Collider2D*> ReferenceOverlap(const RandomScene& rs, const Shape2D& q, LayerMask mask) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : rs.Visible(mask)) {
        if (engine::Overlaps(q, c->worldShape())) out.push_back(c);
    }
    return out;
}

std::vector<Collider2D*> ReferencePoint(const RandomScene& rs, Vector2 p, LayerMask mask, float lo, float hi) {
    std::vector<Collider2D*> in;
    for (Collider2D* c : rs.Visible(mask)) {
        float z = c->transform()->position().z;
        // Both ends of the depth range count as inside.
        if (z >= lo && z <= hi && c->OverlapPoint(p)) in.push_back(c);
    }
    // Lowest z first. The sort has to be stable: colliders at equal depth then stay in enabling
    // order, which the query is held to as well.
    std::stable_sort(in.begin(), in.end(), [](Collider2D* a, Collider2D* b) {
        return a->transform()->position().z < b->transform()->position().z;
    });
    return in;
}

std::vector<Collider2D*> ReferenceRay(const RandomScene& rs, Vector2 o, Vector2 dir, float dist, LayerMask mask) {
    std::vector<std::pair<float, Collider2D*>> hits;
    for (Collider2D* c : rs.Visible(mask)) {
        engine::RayHit2D h;
        // The direction is normalised so that dist is a length in world units, however long the
        // caller's vector is.
        if (engine::Raycast(c->worldShape(), o, dir.normalized(), dist, h)) hits.push_back({h.distance, c});
    }
    // Compares distances only. Sorting the pairs as they are would settle ties by pointer address;
    // a stable sort keeps enabling order instead, which matters when a ray starts inside several
    // colliders and each is hit at distance 0.
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Collider2D*> out;
    for (auto& h : hits) out.push_back(h.second);
    return out;
}

// A failed ASSERT leaves only this function, so the calling test carries on with its next round;
// `where` tells the rounds apart in the messages. Each call draws new queries, so the checks
// before and after a step do not repeat the same ones.
void CheckQueries(RandomScene& rs, const std::string& where) {
    engine::Physics2D& ph = rs.scene().physics;
    for (int i = 0; i < 40; ++i) {
        Vector2 c = rs.Point();
        float r = rs.Uniform(0, 4);
        LayerMask m = rs.Mask();
        const std::vector<Collider2D*> expected = ReferenceOverlap(rs, Shape2D::Circle(c, r), m);
        ASSERT_EQ(Names(ph.OverlapCircleAll(c, r, m)), Names(expected)) << where << ": circle " << i;
        // The buffer form, from one place to more than any query finds: the first ones in order.
        static constexpr size_t kCapacities[] = {1, 5, 68, 100, 512};
        std::vector<Collider2D*> buffer(kCapacities[i % 5]);
        buffer.resize(static_cast<size_t>(ph.OverlapCircleNonAlloc(c, r, buffer, m)));
        // With 7 colliders expected and 5 places, the buffer must hold the first 5; with 68 places
        // it must hold all 7 and the count must be 7.
        const size_t want = std::min(expected.size(), kCapacities[i % 5]);
        ASSERT_EQ(Names(buffer), Names({expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(want)}))
            << where << ": circle into a buffer " << i;
    }
    for (int i = 0; i < 25; ++i) {
        Vector2 c = rs.Point();
        Vector2 size{rs.Uniform(0, 6), rs.Uniform(0, 6)};
        float angle = rs.Uniform(0, 180);
        LayerMask m = rs.Mask();
        ASSERT_EQ(Names(ph.OverlapBoxAll(c, size, angle, m)), Names(ReferenceOverlap(rs, Shape2D::Box(c, size, angle), m)))
            << where << ": box " << i;
        Vector2 a = rs.Point(), b = a + Vector2{rs.Uniform(-4, 4), rs.Uniform(-4, 4)};
        // b may lie on any side of a, so the reference box uses the midpoint and absolute
        // differences: corners (1, 5) and (3, 2) give centre (2, 3.5) and size (2, 3).
        Shape2D area = Shape2D::Box((a + b) * 0.5f, {std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
        ASSERT_EQ(Names(ph.OverlapAreaAll(a, b, m)), Names(ReferenceOverlap(rs, area, m))) << where << ": area " << i;
    }
    for (int i = 0; i < 25; ++i) {
        Vector2 p = rs.Point();
        LayerMask m = rs.Mask();
        // Colliders are created with z from -2 to 5, so this window can cut some off at either
        // end.
        float lo = rs.Uniform(-3, 2), hi = lo + rs.Uniform(0, 5);
        auto expected = ReferencePoint(rs, p, m, lo, hi);
        ASSERT_EQ(Names(ph.OverlapPointAll(p, m, lo, hi)), Names(expected)) << where << ": point " << i;
        // The single form must return the head of the sorted list, or null when nothing matches.
        ASSERT_EQ(ph.OverlapPoint(p, m, lo, hi), expected.empty() ? nullptr : expected.front()) << where;
    }
    for (int i = 0; i < 15; ++i) {
        Vector2 o = rs.Point();
        float a = rs.Uniform(0, 6.2832f);
        Vector2 dir{std::cos(a) * 3, std::sin(a) * 3};  // any length
        // Every third ray has no limit; the others reach at most 30.
        float dist = i % 3 == 0 ? INFINITY : rs.Uniform(0, 30);
        LayerMask m = rs.Mask();
        std::vector<Collider2D*> got;
        for (const auto& h : ph.RaycastAll(o, dir, dist, m)) got.push_back(h.collider);
        ASSERT_EQ(Names(got), Names(ReferenceRay(rs, o, dir, dist, m))) << where << ": ray " << i;
    }
}

}  // namespace

// Each scene is queried before any step, after changes no step has seen, and after the step that
// follows them, so results must not depend on when physics last ran. Four rounds let the effects
// of switching, destroying and adding pile up.
TEST(Queries, MatchBruteForceOnRandomScenes) {
    // The cases vary collider size against cell size. Before scaling, "fine cells" has sides up to
    // 3 on cells of 0.35, more than eight cell widths, while "coarse cells" puts sides as small as
    // 0.2 in cells of 4.
    const std::vector<SceneCase> cases = {
        {"small circles, dense", 11, 400, Mix::Circles, 0.3f, 1.0f, 12, 0.0f, 1.0f},
        {"turned boxes", 12, 300, Mix::Boxes, 0.2f, 2.5f, 15, 0.0f, 1.0f},
        {"mixed sizes with giants", 13, 300, Mix::Mixed, 0.1f, 9.0f, 20, 0.0f, 1.0f},
        {"a few very far away", 14, 300, Mix::Mixed, 0.2f, 2.0f, 15, 0.03f, 1.0f},
        {"fine cells", 15, 250, Mix::Mixed, 0.2f, 3.0f, 10, 0.01f, 0.35f},
        {"coarse cells", 16, 250, Mix::Mixed, 0.2f, 3.0f, 10, 0.0f, 4.0f},
    };
    for (const SceneCase& c : cases) {
        SCOPED_TRACE(c.name);
        RandomScene rs(c);
        CheckQueries(rs, "fresh");
        for (int round = 0; round < 4; ++round) {
            rs.Shake();  // no step: the moves and changes must still be seen
            CheckQueries(rs, "after changes " + std::to_string(round));
            rs.scene().physics.Simulate(0.02f);
            CheckQueries(rs, "after a step " + std::to_string(round));
        }
        rs.MoveAll();
        CheckQueries(rs, "after moving everything");
        rs.scene().world.RunFrames(3, 0.02);
        CheckQueries(rs, "after frames");
    }
}

TEST(Queries, CollidersOffTheNumberLineNeitherBreakNorHideOthers) {
    PhysicsScene s;
    // Listed in creation order, which is also enabling order, so filtering this list gives the
    // expected order directly.
    std::vector<Collider2D*> all = {
        s.Circle("nowhere", {NAN, 0}, 0.5f),        s.Circle("far right", {INFINITY, 0}, 0.5f),
        s.Circle("far down", {0, -INFINITY}, 0.5f), s.Circle("everywhere", {0, 0}, INFINITY),
        s.Circle("unsized", {1, 1}, NAN),           s.Box("box nowhere", {NAN, NAN}, {1, 1}),
    };
    for (int i = 0; i < 40; ++i) {
        // Eight columns and five rows, one unit apart: unit13 stands at (5, 1).
        all.push_back(s.Circle("unit" + std::to_string(i), {static_cast<float>(i % 8), static_cast<float>(i / 8)}, 0.4f));
    }
    // Before and after a step: a step rebuilds the grid, which is where such colliders are
    // sorted out.
    for (int round = 0; round < 2; ++round) {
        for (Vector2 c : {Vector2{0, 0}, Vector2{3.5f, 2}, Vector2{7, 4}, Vector2{-20, 0}}) {
            std::vector<Collider2D*> expected;
            for (Collider2D* col : all) {
                // What a NaN or infinite shape overlaps is not fixed here; the query only has to
                // agree with the one-by-one test.
                if (engine::Overlaps(Shape2D::Circle(c, 1.5f), col->worldShape())) expected.push_back(col);
            }
            EXPECT_EQ(Names(s.physics.OverlapCircleAll(c, 1.5f)), Names(expected)) << "round " << round;
            // Larger than the 46 colliders of the scene, so the buffer form cannot cut the list
            // short.
            Collider2D* buffer[64];
            const int n = s.physics.OverlapCircleNonAlloc(c, 1.5f, buffer);
            // The braces hold two Collider2D**, which cannot be elements of the vector, so they
            // select its iterator-range constructor.
            EXPECT_EQ(Names({buffer, buffer + n}), Names(expected)) << "round " << round;
        }
        s.physics.Simulate(0.02f);
    }
}

TEST(Queries, FilterByLayerAndSkipSwitchedOffColliders) {
    PhysicsScene s;
    s.Circle("player", {0, 0}, 0.5f, 8);
    s.Circle("enemy", {0.5f, 0}, 0.5f, 7);
    s.Circle("shot", {-0.5f, 0}, 0.2f, 10, true);
    // This one and the next share the enemy's layer and lie within the query circle, so only their
    // switched-off state can keep them out.
    auto* off = s.Circle("disabled enemy", {0, 0.5f}, 0.5f, 7);
    off->SetEnabled(false);
    auto* gone = s.Circle("inactive enemy", {0, -0.5f}, 0.5f, 7);
    gone->gameObject()->SetActive(false);
    EXPECT_EQ(Names(s.physics.OverlapCircleAll({0, 0}, 2, LayerMask::Of({7}))), (std::vector<std::string>{"enemy"}));
    // The shot is a trigger and is still found: these queries do not leave triggers out.
    EXPECT_EQ(Names(s.physics.OverlapCircleAll({0, 0}, 2, LayerMask::Of({8, 10}))),
              (std::vector<std::string>{"player", "shot"}));
    EXPECT_TRUE(s.physics.OverlapCircleAll({0, 0}, 2, LayerMask::Nothing()).empty());
    // None of these colliders is on the Default layer, so the single form returns null.
    EXPECT_EQ(s.physics.OverlapCircle({0, 0}, 2, s.world.layers().GetMask({"Default"})), nullptr);
}

TEST(Queries, OrderIsEnablingOrderWhereverTheCollidersAre) {
    PhysicsScene s;
    // Created so that position, name and memory order all disagree with the enabling order.
    auto* c = s.Circle("c", {3, 0}, 0.5f);
    auto* a = s.Circle("a", {-3, 0}, 0.5f);
    auto* b = s.Circle("b", {0, 2}, 0.5f);
    EXPECT_EQ(Names(s.physics.OverlapCircleAll({0, 0}, 5)), (std::vector<std::string>{"c", "a", "b"}));
    // About 14 units from the origin, outside the query circle of radius 5. The step takes in that
    // position; the move back is then queried without another step.
    c->transform()->SetPosition({-10, 10, 0});  // moving far does not change the order
    s.physics.Simulate(0.02f);
    c->transform()->SetPosition({0, -1, 0});
    EXPECT_EQ(Names(s.physics.OverlapCircleAll({0, 0}, 5)), (std::vector<std::string>{"c", "a", "b"}));
    a->SetEnabled(false);  // switched off and on: to the end
    a->SetEnabled(true);
    EXPECT_EQ(Names(s.physics.OverlapCircleAll({0, 0}, 5)), (std::vector<std::string>{"c", "b", "a"}));
    s.physics.Simulate(0.02f);  // compaction keeps it
    EXPECT_EQ(Names(s.physics.OverlapCircleAll({0, 0}, 5)), (std::vector<std::string>{"c", "b", "a"}));
    // The buffer form gives the first ones of the same order.
    Collider2D* buffer[2];
    // Three colliders match but there are two places, so a, now last in the order, is left out.
    ASSERT_EQ(s.physics.OverlapCircleNonAlloc({0, 0}, 5, buffer), 2);
    EXPECT_EQ(buffer[0], c);
    EXPECT_EQ(buffer[1], b);
    EXPECT_EQ(s.physics.OverlapCircle({0, 0}, 5), c);
}

TEST(Queries, TopmostPointAndSortedRays) {
    PhysicsScene s;
    auto depth = [](Collider2D* c, float z) {
        engine::Vector3 p = c->transform()->position();
        c->transform()->SetPosition({p.x, p.y, z});
    };
    auto* back = s.Box("back", {0, 0}, {4, 4});
    auto* front = s.Circle("front", {0, 0}, 1);
    auto* behindCamera = s.Circle("behind camera", {0, 0}, 1);
    depth(back, 5);
    depth(front, 2);
    depth(behindCamera, -5);
    // All three cover this point. The one at z -5 falls outside the range, and of the other two
    // the lower z wins, 2 before 5.
    EXPECT_EQ(s.physics.OverlapPoint({0.5f, 0}, LayerMask::Everything(), -1, 100), front);
    EXPECT_EQ(Names(s.physics.OverlapPointAll({0.5f, 0}, LayerMask::Everything(), -1, 100)),
              (std::vector<std::string>{"front", "back"}));
    // Within the box's half size of 2 but about 2.55 from the centre, beyond the circles' radius
    // of 1.
    EXPECT_EQ(s.physics.OverlapPoint({1.8f, 1.8f}, LayerMask::Everything(), -1, 100), back);
    EXPECT_EQ(s.physics.OverlapPoint({0, 0}, LayerMask::Everything(), 6, 100), nullptr);

    s.Circle("near", {3, 0}, 0.5f);
    s.Circle("far", {8, 0}, 0.5f);
    // Starts on the right edge of "back", which counts as a hit at distance 0. "near" begins at 3
    // - 0.5 = 2.5, so its distance is 0.5 and its fraction 0.5 / 10 = 0.05.
    auto hits = s.physics.RaycastAll({2, 0}, {1, 0}, 10);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject()->name(), "back");  // the ray starts inside it
    EXPECT_FLOAT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[1].collider->gameObject()->name(), "near");
    EXPECT_NEAR(hits[1].point.x, 2.5f, 1e-5f);
    EXPECT_NEAR(hits[1].fraction, 0.05f, 1e-5f);
    EXPECT_EQ(hits[2].collider->gameObject()->name(), "far");
    engine::RaycastHit2D two[2];
    EXPECT_EQ(s.physics.RaycastNonAlloc({2, 0}, {1, 0}, two, 10), 2);
    EXPECT_EQ(two[1].collider->gameObject()->name(), "near");
    // Passes upward between "back", which ends at x = 2, and "near", which begins at x = 2.5.
    EXPECT_FALSE(s.physics.Raycast({2.2f, 0}, {0, 1}, 10));
}
