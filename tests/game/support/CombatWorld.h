#pragma once

// A small battlefield for combat tests: the game's singletons (game manager in GameStart, object
// factory, statistics), unit types built in code, and templates made the way content makes them
// (a dormant template library cloned by the factory).

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/ContentTypes.h"
#include "engine/nav/AvoidanceController.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/attack/AttackSystem_Instant.h"
#include "game/attack/AttackSystem_InstantAOE.h"
#include "game/attack/AttackSystem_Projectile.h"
#include "game/behaviors/TargetBehavior_Nearest.h"
#include "game/buff_debuff/BuffDebuffHandler.h"
#include "game/factory/Gravestone.h"
#include "game/factory/ObjectFactory.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "game/flow/GameStats.h"
#include "game/necromancer/Player.h"
#include "game/projectile/Projectile.h"
#include "game/units/HealthSystem.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"
#include "tests/support/QuietWorld.h"

namespace combattest {

enum class AttackKind { Instant, InstantAOE, Projectile, None };

struct CombatWorld {
    engine::World world;
    engine::Scene library{nullptr, "templates"};
    std::deque<game::SO_Unit> types;
    game::GameManager* gameManager = nullptr;
    game::ObjectFactory* factory = nullptr;
    game::GameStats* stats = nullptr;
    game::Player* player = nullptr;

    static void RegisterTypesOnce() {
        static engine::TypeRegistry types;
        static const bool done = [] {
            game::RegisterContentTypes(types);
            return true;
        }();
        (void)done;
    }

    explicit CombatWorld(uint64_t seed = 7) : world(testsupport::QuietWorld(seed)) {
        RegisterTypesOnce();  // clones remap references through the registered descriptions
        engine::GameObject* singletons = world.CreateGameObject("Game");
        gameManager = singletons->AddComponent<game::GameManager>();
        stats = singletons->AddComponent<game::GameStats>();
        player = singletons->AddComponent<game::Player>();
        engine::GameObject* f = world.CreateGameObject("ObjectFactory");
        factory = f->AddComponent<game::ObjectFactory>();
        // The singletons are process-wide: one combat world at a time.
        if (game::GameManager::Instance.get() != gameManager || game::ObjectFactory::Instance.get() != factory) {
            throw std::logic_error("another CombatWorld is alive");
        }
        // As the shipped settings: the player's shots never touch the player's units or each other.
        world.layers().SetCollides(game::kPlayerProjectileLayer, game::kPlayerLayer, false);
        world.layers().SetCollides(game::kPlayerProjectileLayer, game::kPlayerProjectileLayer, false);
        world.Frame(0.0);  // the game manager's first frame: start-up, then the title screen
        gameManager->SetGameState(game::GameState::GameStart);
        world.log().Clear();
    }

    // A unit type with its own template. The template's unit walks with an agent, avoids with
    // radius 0.5, and searches with the nearest-target strategy unless told otherwise.
    game::SO_Unit& Type(const std::string& key, int layer, AttackKind attack = AttackKind::Instant, bool ai = true) {
        game::SO_Unit& d = types.emplace_back();
        d.Key = key;
        d.Name = key;
        d.CritChance = 0.0f;
        game::Unit* t = MakeTemplate(key, layer, attack, &d);
        t->EnableAI = ai;
        d.UnitTemplate = t;
        return d;
    }
    // The template's own components, to adjust designer fields before spawning.
    static game::Unit& TemplateOf(const game::SO_Unit& d) { return *const_cast<game::Unit*>(d.UnitTemplate); }

    game::Unit* MakeTemplate(const std::string& name, int layer, AttackKind attack, const game::SO_Unit* data) {
        engine::GameObject* go = library.CreateGameObject(name);
        go->SetLayer(layer);
        auto* unit = go->AddComponent<game::Unit>();
        go->AddComponent<game::HealthSystem>();
        switch (attack) {
        case AttackKind::Instant: go->AddComponent<game::AttackSystem_Instant>(); break;
        case AttackKind::InstantAOE: go->AddComponent<game::AttackSystem_InstantAOE>(); break;
        case AttackKind::Projectile: go->AddComponent<game::AttackSystem_Projectile>(); break;
        case AttackKind::None: break;
        }
        auto* collider = go->AddComponent<engine::CircleCollider2D>();
        collider->radius = 0.4f;
        go->AddComponent<engine::AvoidanceController>()->radius = 0.5f;
        go->AddComponent<engine::PathAgent>();
        go->AddComponent<engine::DestinationSetter>();
        go->AddComponent<game::BuffDebuffHandler>();
        unit->Behavior = go->AddComponent<game::TargetBehavior_Nearest>();
        unit->UnitData = data;
        unit->TargetLayers = engine::LayerMask::Of({layer == game::kPlayerLayer ? game::kEnemyLayer : game::kPlayerLayer});
        engine::GameObject* visual = library.CreateGameObject("Visual", go->transform());
        unit->ObjToFlip = visual->transform();
        engine::GameObject* forward = library.CreateGameObject("Forward", go->transform());
        forward->transform()->SetLocalPosition({0, layer == game::kPlayerLayer ? 3.0f : -3.0f, 0});
        unit->ForwardTarget = forward->transform();
        return unit;
    }

    // A projectile template; the caller sets its fields.
    game::Projectile* MakeProjectile(const std::string& key) {
        engine::GameObject* go = library.CreateGameObject(key);
        auto* p = go->AddComponent<game::Projectile>();
        p->Key = key;
        return p;
    }

    // A template of one component (an effect, an action) in the library; the caller sets its
    // fields. `Key` is set for kinds that carry one.
    template <class T>
    T* Make(const std::string& key) {
        engine::GameObject* go = library.CreateGameObject(key);
        T* c = go->AddComponent<T>();
        if constexpr (requires { c->Key; }) c->Key = key;
        return c;
    }

    game::Gravestone* MakeGrave(const std::string& key) {
        engine::GameObject* go = library.CreateGameObject(key);
        auto* g = go->AddComponent<game::Gravestone>();
        g->Key = key;
        return g;
    }

    game::Unit* Spawn(const game::SO_Unit& type, engine::Vector2 at) {
        return factory->SpawnUnit(&type, at, game::Prefixes::None);
    }

    // Runs fixed steps (one per frame) for the given game seconds.
    void Run(float seconds) {
        const float dt = world.time().fixedDeltaTime;
        int steps = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < steps; ++i) world.Frame(dt);
    }
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) world.Frame(world.time().fixedDeltaTime);
    }
};

}  // namespace combattest
