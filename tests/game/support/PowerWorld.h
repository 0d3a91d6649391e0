#pragma once

// The powers on a headless world: the mutations' world (economy, mutation manager) with the
// necromancer's champion (an overlord unit with an attack), a necromancer whose power the test
// sets, an enemy type to aim at and a pooled shot to count.

#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "game/attack/AttackSystem_Instant.h"
#include "game/buff_debuff/BuffDebuffHandler.h"
#include "game/necromancer/SO_Necromancer.h"
#include "game/overlord/Overlord.h"
#include "game/overlord/SO_Overlord.h"
#include "game/powers/PowerSystem.h"
#include "game/powers/SO_Power.h"
#include "game/projectile/Projectile.h"
#include "game/units/HealthSystem.h"
#include "tests/game/support/MutationWorld.h"

namespace powertest {

struct PowerWorld : mutationtest::MutationWorld {
    gametest::UnitType champion = Fighter("champion", game::kPlayerLayer, game::MinionTags::PlayerCharacter, 500.0f);
    gametest::UnitType raider = Fighter("raider", game::kEnemyLayer, game::MinionTags::Melee, 50.0f);
    gametest::UnitType minion = Fighter("minion", game::kPlayerLayer, game::MinionTags::Melee | game::MinionTags::Undead, 30.0f);
    game::SO_Overlord overlordData;
    game::SO_Power power;
    game::SO_Necromancer necromancer;
    game::Projectile* shot = nullptr;

    PowerWorld() {
        champion.prototype->gameObject()->AddComponent<game::AttackSystem_Instant>();
        champion.prototype->gameObject()->AddComponent<game::Overlord>();
        overlordData.Overlord = champion.data.get();
        engine::GameObject* shotObject = g.library.CreateGameObject("Shot");
        shot = shotObject->AddComponent<game::Projectile>();
        shot->Key = "shot";
        shot->Speed = 0.0f;  // shots stay where they start, to be counted and read
        necromancer.PowerData = &power;
        player.NecromancerUnitData = champion.data.get();
        player.NecromancerOverlordData = &overlordData;
        player.SetNecromancerData(&necromancer, nullptr);
        engine::Transform* spot = g.world.CreateGameObject("Overlord Spawn Point")->transform();
        spot->SetPosition({0, -8, 0});
        player.OverlordSpawnPoint = spot;
    }

    // A unit type with health, a collider and an effect handler, of a side and with tags.
    gametest::UnitType Fighter(const std::string& key, int layer, game::MinionTags tags, float health) {
        gametest::UnitType t = gametest::MakeUnitType(g.library, key, layer, tags);
        t.data->Health = health;
        t.prototype->EnableAI = false;
        engine::GameObject* go = t.prototype->gameObject();
        go->AddComponent<game::HealthSystem>();
        go->AddComponent<game::BuffDebuffHandler>();
        go->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
        return t;
    }
    // The necromancer's power for the next battle: a template with one power component.
    template <class P>
    P* Power(const std::string& name = "Power") {
        P* p = g.library.CreateGameObject(name)->AddComponent<P>();
        power.PowerTemplate = p;
        return p;
    }
    // The power the battle created (the first of its kind in the scene).
    template <class P>
    P* Live() {
        for (P* p : g.world.scene().FindObjectsOfType<P>()) {
            if (!p->gameObject()->IsDestroyed() && p != power.PowerTemplate) return p;
        }
        return nullptr;
    }
    game::Unit* Spawn(const gametest::UnitType& type, engine::Vector2 at) {
        return g.factory->SpawnUnit(type.data.get(), at, game::Prefixes::None);
    }
    game::Unit* overlord() const { return player.GetOverlord(); }
    // The shots in flight, in the order they were taken from the pool.
    std::vector<game::Projectile*> Shots() {
        std::vector<game::Projectile*> out;
        for (game::Projectile* p : g.world.scene().FindObjectsOfType<game::Projectile>()) {
            if (p->Key == "shot" && p->gameObject()->activeInHierarchy()) out.push_back(p);
        }
        return out;
    }
    void EndBattle() { g.gm->SetGameState(game::GameState::GameEndLose); }
};

}  // namespace powertest
