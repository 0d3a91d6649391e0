/*
 * Gives the physics tests a world and one-call helpers that put a circle or box collider on a new
 * object of its own, and turns query results into names for comparison. The returned pointers let
 * a test go on to move, disable or destroy the collider.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/QuietWorld.h"

namespace physicstest {

// A small world with helpers to place colliders.
struct PhysicsScene {
    // Declared before physics, which is bound to a system inside it: members are initialised in
    // this order.
    engine::World world{testsupport::QuietWorld()};
    engine::Physics2D& physics = world.GetSystem<engine::Physics2D>();

    engine::CircleCollider2D* Circle(const std::string& name, engine::Vector2 at, float radius, int layer = 0,
                                     bool trigger = false) {
        engine::GameObject* go = world.CreateGameObject(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<engine::CircleCollider2D>();
        c->radius = radius;
        c->isTrigger = trigger;
        // Radius and trigger flag were written straight into the fields, so the shape is announced
        // once both are set.
        c->SyncShape();
        return c;
    }
    engine::BoxCollider2D* Box(const std::string& name, engine::Vector2 at, engine::Vector2 size, float angle = 0.0f,
                               int layer = 0, bool trigger = false) {
        engine::GameObject* go = world.CreateGameObject(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles({0, 0, angle});
        auto* c = go->AddComponent<engine::BoxCollider2D>();
        c->size = size;
        c->isTrigger = trigger;
        c->SyncShape();
        return c;
    }
};

// Dereferences each pointer, so the list must hold no null; order and duplicates are kept.
inline std::vector<std::string> Names(const std::vector<engine::Collider2D*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->gameObject()->name());
    return out;
}

}  // namespace physicstest
