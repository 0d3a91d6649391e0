// The necromancer's champion: the battle's set-up in its order, the champion's health line, its
// death (a lost battle, once, and only in a battle), the necromancer's powers, and the rebirth's
// volleys and march on the castle.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/attack/AttackSystem_Projectile.h"
#include "game/circles/CircleManager.h"
#include "game/flow/PendingParts.h"
#include "game/necromancer/SO_Necromancer.h"
#include "game/overlord/Overlord.h"
#include "game/overlord/SO_Overlord.h"
#include "game/powers/PowerSystem.h"
#include "game/powers/SO_Power.h"
#include "game/projectile/Projectile.h"
#include "game/units/HealthSystem.h"
#include "game/waves/SO_EnemyBattleData.h"
#include "game/waves/WaveManager.h"
#include "tests/game/GameTestWorld.h"

namespace {

// What happened during a battle's set-up, in order.
std::vector<std::string> journal;

// A power that notes, when it acts, what of the battle is in place.
class RecordingPower : public game::PowerSystem {
public:
    std::string Label;
    void ActivatePower() override {
        const game::Player* p = game::Player::Instance.get();
        const game::CircleManager* cm = game::CircleManager::Instance.get();
        journal.push_back(Label + ": champion " + (p->GetOverlord() != nullptr ? "in place" : "absent") + ", circle bonuses " +
                          (cm->bonusSize() == 1.0f ? "reset" : "kept") + ", income " + (p->canRegenEssence ? "on" : "off"));
    }
};

// The flow's calls into the parts still to come, noted with the necromancer's state.
struct SetUpJournal : game::PendingParts {
    void ResetMutations() override {
        const game::Player* p = game::Player::Instance.get();
        journal.push_back(std::string("ResetMutations: level ") + std::to_string(p->level) + ", champion " +
                          (p->GetOverlord() != nullptr ? "in place" : "absent"));
    }
};

// An overlord whose boss and boss spawn point the test sets (a battle without a wave timeline).
class TestOverlord : public game::Overlord {
public:
    inline static const game::Unit* boss = nullptr;
    inline static const engine::Transform* bossSpawn = nullptr;

protected:
    const game::Unit* Boss() const override { return boss; }
    const engine::Transform* BossSpawnPoint() const override { return bossSpawn; }
};

// The game's singletons with a champion unit type (its overlord, sprite child and soul bolt),
// an enemy to shoot at, the necromancer's data and the set-up's journal.
struct ChampionWorld {
    gametest::GameTestWorld g;
    game::Player& player = *g.player;
    std::deque<game::SO_Unit> types;
    game::SO_Unit& warden = MakeType("warden", game::kPlayerLayer, true);
    game::SO_Unit& enemy = MakeType("raider", game::kEnemyLayer, false);
    game::SO_Overlord overlordData;
    game::SO_Power power;
    game::SO_Necromancer necromancer;
    RecordingPower* necromancerPower = nullptr;
    RecordingPower* prespawnPower = nullptr;
    game::Projectile* bolt = nullptr;
    game::CircleManager* circles = nullptr;
    engine::ui::Text* healthText = nullptr;
    engine::Transform* spawnPoint = nullptr;
    SetUpJournal parts;

    ChampionWorld() {
        journal.clear();
        circles = g.world.CreateGameObject("Circles")->AddComponent<game::CircleManager>();
        engine::GameObject* boltObject = g.library.CreateGameObject("bolt");
        bolt = boltObject->AddComponent<game::Projectile>();
        bolt->Key = "bolt";
        warden.ProjectileType = bolt;
        warden.Health = 400.0f;
        warden.Damage = 9.0f;
        warden.MoveSpeed = 25.0f;
        enemy.Health = 50.0f;
        overlordData.Overlord = &warden;
        necromancerPower = MakePower("necromancer power");
        prespawnPower = MakePower("prespawn power");
        power.PowerTemplate = necromancerPower;
        necromancer.PowerData = &power;
        overlordData.PrespawnPowers = {prespawnPower};

        spawnPoint = g.world.CreateGameObject("Overlord Spawn Point")->transform();
        spawnPoint->SetPosition({0, -5.5f, 0});
        healthText = g.world.CreateGameObject("Health")->AddComponent<engine::ui::Text>();
        player.NecromancerUnitData = &warden;
        player.NecromancerOverlordData = &overlordData;
        player.OverlordSpawnPoint = spawnPoint;
        player.Textbox_Health = healthText;
        player.SetNecromancerData(&necromancer, nullptr);
        player.WantedLevel = 1;
        g.gm->SetPendingParts(&parts);
        g.factory->OnUnitSpawned_Player.AddListener([](game::Unit* u) { journal.push_back("spawned " + u->UnitData->Key); });
        g.gm->OnGameStart.AddListener([] { journal.push_back("OnGameStart"); });
    }
    ~ChampionWorld() {
        g.world.ResetScene();
        TestOverlord::boss = nullptr;
        TestOverlord::bossSpawn = nullptr;
    }

    game::SO_Unit& MakeType(const std::string& key, int layer, bool champion) {
        game::SO_Unit& d = types.emplace_back();
        d.Key = key;
        d.Name = key;
        engine::GameObject* go = g.library.CreateGameObject(key);
        go->SetLayer(layer);
        auto* unit = go->AddComponent<game::Unit>();
        unit->EnableAI = false;
        go->AddComponent<game::HealthSystem>();
        go->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
        unit->UnitData = &d;
        unit->TargetLayers = engine::LayerMask::Of({layer == game::kPlayerLayer ? game::kEnemyLayer : game::kPlayerLayer});
        engine::GameObject* body = g.library.CreateGameObject("Body", go->transform());
        unit->ObjToFlip = body->transform();
        if (champion) {
            engine::GameObject* sprite = g.library.CreateGameObject("UnitSprite", body->transform());
            sprite->AddComponent<engine::SpriteRenderer>();
            auto* attack = go->AddComponent<game::AttackSystem_Projectile>();
            engine::GameObject* origin = g.library.CreateGameObject("AttackOrigin", go->transform());
            origin->transform()->SetLocalPosition({0.5f, 1.5f, 0});
            attack->AttackOrigin = origin->transform();
            go->AddComponent<TestOverlord>();
        }
        d.UnitTemplate = unit;
        return d;
    }
    RecordingPower* MakePower(const std::string& label) {
        engine::GameObject* go = g.library.CreateGameObject(label);
        auto* p = go->AddComponent<RecordingPower>();
        p->Label = label;
        return p;
    }
    game::Unit* champion() const { return player.GetOverlord(); }
    TestOverlord* overlord() const { return champion()->GetComponent<TestOverlord>(); }
    int LiveBolts() {
        int n = 0;
        for (game::Projectile* p : g.world.scene().FindObjectsOfType<game::Projectile>()) n += p->Key == "bolt" ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST(ChampionSetUp, ABattleIsSetUpInTheFlowsOrder) {
    ChampionWorld w;
    // The wave manager sets up its side (its boss spawns) after the income has started.
    game::SO_EnemyBattleData battle;
    battle.Boss = &w.enemy;
    auto* waves = w.g.world.CreateGameObject("Waves")->AddComponent<game::WaveManager>();
    waves->EnemyBattleData = {{{&battle}}};
    w.g.factory->OnUnitSpawned_NPC.AddListener([](game::Unit* u) {
        journal.push_back("boss " + u->UnitData->Key + ": income " + (game::Player::Instance->canRegenEssence ? "on" : "off"));
    });
    w.player.level = 7;        // left over from an earlier battle
    w.circles->AddSize(0.5f);  // likewise
    w.g.gm->ToBattle();
    const std::vector<std::string> expected = {
        "ResetMutations: level 0, champion absent",
        "prespawn power: champion absent, circle bonuses reset, income off",
        "spawned warden",
        "necromancer power: champion in place, circle bonuses reset, income off",
        "boss raider: income on",
        "OnGameStart",
    };
    EXPECT_EQ(journal, expected);
    // The champion stands on its spot; the necromancer's power waits beside it, under the
    // factory so that the battle's end clears it.
    ASSERT_NE(w.champion(), nullptr);
    EXPECT_EQ(w.champion()->position2D(), (engine::Vector2{0, -5.5f}));
    std::vector<RecordingPower*> powers = w.g.world.scene().FindObjectsOfType<RecordingPower>();
    ASSERT_EQ(powers.size(), 2u);
    for (RecordingPower* p : powers) EXPECT_EQ(p->transform()->parent(), w.g.factory->transform());
    EXPECT_EQ(w.healthText->text, "400/400");
    w.g.gm->SetGameState(game::GameState::GameEndWin);
    w.g.Frame();
    EXPECT_TRUE(w.g.world.scene().FindObjectsOfType<RecordingPower>(true).empty());
}

TEST(ChampionSetUp, ANecromancerWithoutAPowerOrItsTemplateStartsWithoutOne) {
    struct Case {
        const char* name;
        bool power;
        bool powerTemplate;
    };
    for (const Case& c : {Case{"no power", false, false}, Case{"a power without its template", true, false}}) {
        SCOPED_TRACE(c.name);
        ChampionWorld w;
        w.overlordData.PrespawnPowers.clear();
        w.necromancer.PowerData = c.power ? &w.power : nullptr;
        w.power.PowerTemplate = c.powerTemplate ? w.necromancerPower : nullptr;
        w.g.world.log().Clear();
        w.g.gm->ToBattle();
        EXPECT_NE(w.champion(), nullptr);
        EXPECT_TRUE(w.g.world.scene().FindObjectsOfType<RecordingPower>().empty());
        EXPECT_FALSE(w.g.world.log().Contains(engine::LogLevel::Error, ""));
    }
}

TEST(ChampionSetUp, TheHealthLineFollowsTheChampion) {
    ChampionWorld w;
    w.g.gm->ToBattle();
    game::HealthSystem* health = w.champion()->Health;
    health->Damage(nullptr, 12.6f, game::DamageTypes::Normal);
    EXPECT_EQ(w.healthText->text, "387/400");
    health->Heal(0.6f);
    EXPECT_EQ(w.healthText->text, "388/400");
    // A hit the champion's invulnerability absorbs leaves the line as it was.
    health->SetInvulnerable(true);
    health->ModifyMaxHP(100.0f, true);
    health->OnDamageTaken.Invoke(nullptr, 5.0f, game::DamageTypes::Normal);
    EXPECT_EQ(w.healthText->text, "388/400");
}

TEST(ChampionDeath, LosesTheBattleOnceAndOnlyInABattle) {
    ChampionWorld w;
    int ends = 0;
    w.g.gm->OnGameEnd.AddListener([&] { ++ends; });

    // On the title screen the champion's death changes no state.
    w.player.SpawnOverlord();
    ASSERT_NE(w.champion(), nullptr);
    w.champion()->Health->ForceKill();
    EXPECT_EQ(w.g.gm->GetGameState(), game::GameState::TitleScreen);
    EXPECT_EQ(ends, 0);

    // In a battle it loses it.
    w.g.gm->ToBattle();
    w.champion()->Health->ForceKill();
    EXPECT_EQ(w.g.gm->GetGameState(), game::GameState::GameEndLose);
    EXPECT_EQ(ends, 1);

    // An overlord that has died once no longer listens: a second death event during the next
    // battle loses nothing. (A champion of the test's own, which the factory does not clear.)
    w.g.gm->ToBattle();
    engine::GameObject* go = w.g.world.CreateGameObject("Own Champion");
    auto* health = go->AddComponent<game::HealthSystem>();
    auto* unit = go->AddComponent<game::Unit>();
    auto* overlord = go->AddComponent<game::Overlord>();
    overlord->InitOverlord(&w.overlordData, unit);
    health->ForceKill();
    EXPECT_EQ(ends, 2);
    w.g.gm->ToBattle();
    health->OnDeath.Invoke();
    EXPECT_EQ(w.g.gm->GetGameState(), game::GameState::GameStart);
    EXPECT_EQ(ends, 2);
}

TEST(ChampionDeath, ATemplateWithoutTheSpriteChildStillLosesTheBattle) {
    ChampionWorld w;
    w.g.gm->ToBattle();
    engine::GameObject* go = w.g.world.CreateGameObject("Bare Champion");
    auto* health = go->AddComponent<game::HealthSystem>();
    auto* unit = go->AddComponent<game::Unit>();
    go->AddComponent<game::Overlord>()->InitOverlord(&w.overlordData, unit);
    EXPECT_TRUE(w.g.LogHas("an overlord needs a child named \"UnitSprite\""));
    health->ForceKill();
    EXPECT_EQ(w.g.gm->GetGameState(), game::GameState::GameEndLose);
}

TEST(ChampionRebirth, VolleysFireOnlyAtEnemiesInRangeAndTheWaitGoesOn) {
    ChampionWorld w;
    w.g.gm->ToBattle();
    TestOverlord* o = w.overlord();
    o->attackInterval = 1.0f;
    o->attackRange = 10.0f;
    TestOverlord::bossSpawn = w.spawnPoint;  // the march ends at once: this test is about the volleys
    o->OnRebirth();
    EXPECT_TRUE(o->hasRebirth);
    EXPECT_TRUE(o->canAttack);
    EXPECT_EQ(o->damage, 9.0f);
    EXPECT_EQ(o->projectile, w.bolt);
    // An enemy whose body stays clear of the 10-unit reach: three intervals pass and nothing is fired.
    game::Unit* far = w.g.factory->SpawnUnit(&w.enemy, {0, w.champion()->position2D().y + 12.0f}, game::Prefixes::None);
    w.g.RunSeconds(3.0);
    EXPECT_EQ(w.LiveBolts(), 0);
    EXPECT_TRUE(o->canAttack);
    // One that comes within reach is shot at the next volley, from the attack origin.
    far->transform()->SetPosition({0, w.champion()->position2D().y + 6.0f, 0});
    w.g.RunSeconds(1.0);
    ASSERT_EQ(w.LiveBolts(), 1);
    game::Projectile* shot = w.g.world.scene().FindObjectOfType<game::Projectile>();
    EXPECT_EQ(shot->_target.get(), far);
    EXPECT_EQ(shot->_owner.get(), w.champion());
}

TEST(ChampionRebirth, TheMarchStopsAtTheCastleAndKillsTheBossInThatStep) {
    ChampionWorld w;
    w.g.gm->ToBattle();
    TestOverlord* o = w.overlord();
    // The boss stands 12 up: the march ends at 10.5; at 25 units a second a step is 0.5.
    engine::Transform* bossSpawn = w.g.world.CreateGameObject("Boss Spawn")->transform();
    bossSpawn->SetPosition({0, 12, 0});
    game::Unit* boss = w.g.factory->SpawnUnit(&w.enemy, {0, 12}, game::Prefixes::None);
    TestOverlord::boss = boss;
    TestOverlord::bossSpawn = bossSpawn;
    w.champion()->transform()->SetPosition({0, 10, 0});
    o->OnRebirth();
    EXPECT_FLOAT_EQ(o->castleY, 10.5f);
    w.g.world.Frame(w.g.world.time().fixedDeltaTime);
    EXPECT_FLOAT_EQ(w.champion()->position2D().y, 10.5f);
    EXPECT_FALSE(o->canMove);
    EXPECT_FALSE(boss->Health->isAlive);
    w.g.world.Frame(w.g.world.time().fixedDeltaTime);
    EXPECT_FLOAT_EQ(w.champion()->position2D().y, 10.5f);
}

TEST(ChampionRebirth, TheSpriteFadesWithTheProgressWithinItsBounds) {
    ChampionWorld w;
    w.g.gm->ToBattle();
    TestOverlord* o = w.overlord();
    const engine::SpriteRenderer* sprite = o->sprite.get();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->color.a, 1.0f);  // opaque white once set up
    for (const auto& [progress, alpha] : {std::pair{0.5f, 0.5f}, {0.0f, 0.1f}, {-3.0f, 0.1f}, {1.7f, 1.0f}}) {
        o->OnRebirthProgress(progress);
        EXPECT_FLOAT_EQ(o->currentSpriteAlpha, alpha) << progress;
        EXPECT_FLOAT_EQ(sprite->color.a, alpha) << progress;
    }
}
