/*
 * Exercises the object factory: where it places units and effects, how it pools and reuses them,
 * which events and statistics a spawn or death produces, and when it clears everything. The
 * fixture records the four unit events as text in one list, so both their number and their order
 * can be compared. Switching an object off is what normally sends it to its pool, and a later
 * spawn with the same key takes it out again. Whether a battle is running matters: deaths are
 * announced and counted only during one, and starting or ending one empties the factory.
 */
#include <gtest/gtest.h>

#include "engine/core/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/factory/Gravestone.h"
#include "game/factory/ObjectFactory.h"
#include "game/factory/VFX.h"
#include "game/progression/SO_MinionUpgrade.h"
#include "tests/game/GameTestWorld.h"

using game::GameState;
using game::MinionTags;
using game::Prefixes;
using game::Unit;
using gametest::GameTestWorld;

namespace {

// The layer a unit type is made with decides its side: units on kEnemy raise the NPC events, those
// on kPlayer the player events.
constexpr int kEnemy = 7;
constexpr int kPlayer = 8;

// A pooled kind the factory knows only by its Key, as projectiles and buffs are.
struct TestProjectile : engine::Behaviour {
    std::string Key = "arrow";
    // Switching the object off is enough to pool it. The check covers the case where no factory
    // exists at that moment.
    void OnDisable() override {
        if (auto* f = game::ObjectFactory::Instance.get()) f->AddProjectileToPool(this);
    }
};

struct FactoryFixture : ::testing::Test {
    GameTestWorld g;
    // Both types are built from g.library, so g has to be declared above them.
    gametest::UnitType zombie = gametest::MakeUnitType(g.library, "zombie", kPlayer);
    gametest::UnitType knight = gametest::MakeUnitType(g.library, "knight", kEnemy);
    std::vector<std::string> events;

    void SetUp() override {
        // Builds one listener per event. An entry joins the event's name and the unit's key, as in
        // "death npc knight".
        auto record = [this](const char* what) {
            return [this, what](Unit* u) { events.push_back(std::string(what) + " " + u->UnitData->Key); };
        };
        g.factory->OnUnitSpawned_Player.AddListener(record("spawned player"));
        g.factory->OnUnitSpawned_NPC.AddListener(record("spawned npc"));
        g.factory->OnUnitDeath_Player.AddListener(record("death player"));
        g.factory->OnUnitDeath_NPC.AddListener(record("death npc"));
    }
    // The unit types die with the fixture: the units that point at them go first.
    void TearDown() override { g.world.ResetScene(); }
    // Units needed in the battle must be spawned after this call, because entering a battle
    // destroys what the factory holds. The list is cleared last, so a test sees only the events it
    // causes itself.
    void StartBattle() {
        g.player->WantedLevel = 1;
        g.gm->ToBattle();
        events.clear();
    }
    game::VFX* MakeEffect(const std::string& key) {
        engine::GameObject* go = g.library.CreateGameObject(key);
        auto* vfx = go->AddComponent<game::VFX>();
        vfx->Key = key;
        return vfx;
    }
};

}  // namespace

TEST_F(FactoryFixture, UnitsAreClampedIntoThePlayableArea) {
    struct Case {
        engine::Vector2 asked, placed;
    };
    // Units may stand from -10 to 10 across and from -19 to 23 upwards. Each axis is limited by
    // itself: (3, -40) keeps its 3 and only the height changes.
    const Case cases[] = {{{-50, 0}, {-10, 0}}, {{50, 30}, {10, 23}}, {{3, -40}, {3, -19}}, {{1.5f, 2.5f}, {1.5f, 2.5f}}};
    for (const Case& c : cases) {
        Unit* u = g.factory->SpawnUnit(zombie.data.get(), c.asked, Prefixes::None);
        ASSERT_NE(u, nullptr);
        engine::Vector3 p = u->transform()->position();
        EXPECT_EQ(p.x, c.placed.x);
        EXPECT_EQ(p.y, c.placed.y);
        EXPECT_EQ(p.z, 0.0f);
        // Spawned units hang under the factory's transform, which lets a later test count the
        // children to see that everything is gone.
        EXPECT_EQ(u->transform()->parent(), g.factory->transform());
    }
}

TEST_F(FactoryFixture, EffectsGetOneUnitOfMarginAndAMinimumScale) {
    game::VFX* spark = MakeEffect("spark");
    // Units stop at -10, but an effect may go one further, to -11. The scale of 0 is raised to
    // 0.1.
    game::VFX* a = g.factory->SpawnVFX(spark, {-50, 0}, 0.0f);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform()->position().x, -11.0f);
    EXPECT_EQ(a->transform()->localScale(), engine::Vector3(0.1f, 0.1f, 0.1f));
    game::VFX* b = g.factory->SpawnVFX(spark, {50, 100}, engine::Quaternion::AngleZ(90), 2.0f);
    EXPECT_EQ(b->transform()->position().x, 11.0f);
    // The top limit is the same 23 that units have; the extra unit shows only sideways here.
    EXPECT_EQ(b->transform()->position().y, 23.0f);
    EXPECT_EQ(b->transform()->localScale(), engine::Vector3(2, 2, 2));

    // Switched off, an effect is pooled; the next spawn takes it, moved, turned and scaled.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(g.factory->PooledVFXCount("spark"), 1u);
    game::VFX* c = g.factory->SpawnVFX(spark, {1, 2}, 1.0f);
    // b is still switched on, so a is the only one in the pool. Its new scale replaces the old 0.1
    // and is not multiplied with it.
    EXPECT_EQ(c, a);
    EXPECT_TRUE(c->gameObject()->activeSelf());
    EXPECT_EQ(c->transform()->position(), engine::Vector3(1, 2, 0));
    EXPECT_EQ(c->transform()->localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(FactoryFixture, MissingUnitDataIsReported) {
    // A null type yields a null unit and a log message, so callers have to check the result.
    EXPECT_EQ(g.factory->SpawnUnit(nullptr, {0, 0}, Prefixes::None), nullptr);
    EXPECT_TRUE(g.LogHas("A minion to spawn is null, check SO_Unit!"));
}

TEST_F(FactoryFixture, OutsideABattleUnitsArePooledSilently) {
    Unit* u = g.factory->SpawnUnit(knight.data.get(), {0, 10}, Prefixes::None);
    u->gameObject()->SetActive(false);
    EXPECT_EQ(g.factory->PooledUnitCount("knight"), 1u);
    // The spawn is announced even outside a battle, but switching the unit off adds no death event
    // and no kill.
    EXPECT_EQ(events, (std::vector<std::string>{"spawned npc knight"}));
    EXPECT_EQ(g.stats->TotalKills, 0);
}

TEST_F(FactoryFixture, DeathsDuringABattleAreAnnouncedAndCounted) {
    StartBattle();
    Unit* k = g.factory->SpawnUnit(knight.data.get(), {0, 10}, Prefixes::None);
    Unit* z = g.factory->SpawnUnit(zombie.data.get(), {0, -10}, Prefixes::None);
    k->gameObject()->SetActive(false);
    z->gameObject()->SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"spawned npc knight", "spawned player zombie", "death npc knight",
                                                "death player zombie"}));
    // Only the knight counts as a kill and only the zombie as a summon, although both were spawned
    // and both died.
    EXPECT_EQ(g.stats->TotalKills, 1);
    EXPECT_EQ(g.stats->TotalSummoned, 1);

    // A pooled unit is reused: the oldest of its key, moved and switched on, set up again.
    Unit* again = g.factory->SpawnUnitAtPoint(knight.data.get(), {2, 3}, Prefixes::None);
    // The zombie is pooled as well, but under another key, so the knight's spawn gets the knight
    // back.
    EXPECT_EQ(again, k);
    EXPECT_TRUE(k->gameObject()->activeSelf());
    EXPECT_EQ(k->transform()->position(), engine::Vector3(2, 3, 0));
}

TEST_F(FactoryFixture, SummonStatisticsCountTaggedPlayerUnits) {
    gametest::UnitType untagged = gametest::MakeUnitType(g.library, "totem", kPlayer, MinionTags::None);
    gametest::UnitType overlord =
        gametest::MakeUnitType(g.library, "overlord", kPlayer, MinionTags::Melee | MinionTags::PlayerCharacter);
    StartBattle();
    g.factory->SpawnUnit(zombie.data.get(), {0, 0}, Prefixes::None);
    g.factory->SpawnUnit(zombie.data.get(), {0, 0}, Prefixes::None);
    g.factory->SpawnUnit(untagged.data.get(), {0, 0}, Prefixes::None);
    g.factory->SpawnUnit(overlord.data.get(), {0, 0}, Prefixes::None);
    g.factory->SpawnUnit(knight.data.get(), {0, 0}, Prefixes::None);
    // Two zombies and the overlord make 3. The knight is left out because it is not on the
    // player's layer.
    EXPECT_EQ(g.stats->TotalSummoned, 3);  // the overlord counts, the untagged totem does not
    EXPECT_EQ(g.stats->FindMinionGameStats(zombie.data.get())->totalSummoned, 2);
    // The player's character goes into the total but gets no entry of its own.
    EXPECT_EQ(g.stats->FindMinionGameStats(overlord.data.get()), nullptr);
    EXPECT_EQ(g.stats->FindMinionGameStats(knight.data.get()), nullptr);
}

TEST_F(FactoryFixture, UpgradedTypesUseTheUpgradedPool) {
    gametest::UnitType strong = gametest::MakeUnitType(g.library, "zombie_up1", kPlayer);
    game::SO_MinionUpgrade level1;
    level1.LevelUpMinion = strong.data.get();
    // Level 1 selects the first entry of this list, so a request for a zombie produces the unit
    // type named there.
    zombie.data->Upgrades = {&level1};
    g.player->SetMinionUpgradeLevel("zombie", 1);
    StartBattle();

    Unit* u = g.factory->SpawnUnit(zombie.data.get(), {0, 0}, Prefixes::None);
    EXPECT_EQ(u->UnitData, strong.data.get());
    // The summon is booked under the upgraded type, and the plain zombie gets no entry at all.
    EXPECT_EQ(g.stats->FindMinionGameStats(strong.data.get())->totalSummoned, 1);
    EXPECT_EQ(g.stats->FindMinionGameStats(zombie.data.get()), nullptr);
    u->gameObject()->SetActive(false);
    EXPECT_EQ(g.factory->PooledUnitCount("zombie_up1"), 1u);
    EXPECT_EQ(g.factory->PooledUnitCount("zombie"), 0u);
    // The request still names the plain zombie. The upgrade has to be resolved before the pool is
    // searched, or the unit waiting under "zombie_up1" would be missed.
    EXPECT_EQ(g.factory->SpawnUnit(zombie.data.get(), {0, 0}, Prefixes::None), u);
}

TEST_F(FactoryFixture, OffsetsAndRegionsDrawFromTheWorldsGenerator) {
    // With both offsets at 1 the result is exactly (1, 1), so it can be compared without a
    // tolerance.
    Unit* u = g.factory->SpawnUnitAtPoint(zombie.data.get(), {0, 0}, 1.0f, 1.0f, Prefixes::None);
    EXPECT_EQ(u->transform()->position(), engine::Vector3(1, 1, 0));

    engine::Sprite sprite;
    sprite.width = 64;   // 4 units at 16 pixels per unit
    sprite.height = 32;  // 2 units
    engine::GameObject* regionObject = g.world.CreateGameObject("region");
    regionObject->transform()->SetPosition({2, 5, 0});
    // Doubling the width makes the region 8 by 2 units around (2, 5). Points therefore lie between
    // -2 and 6 across and between 4 and 6 upwards.
    regionObject->transform()->SetLocalScale({2, 1, 1});
    auto* region = regionObject->AddComponent<engine::SpriteRenderer>();
    region->sprite = &sprite;
    // The points are random, so many are drawn to give one outside the region a chance to show up.
    for (int i = 0; i < 200; ++i) {
        engine::Vector2 p = g.factory->GetRandomPointInRegion(region);
        EXPECT_GE(p.x, -2.0f);
        EXPECT_LE(p.x, 6.0f);
        EXPECT_GE(p.y, 4.0f);
        EXPECT_LE(p.y, 6.0f);
    }
}

TEST_F(FactoryFixture, PooledProjectilesComeBackUnchanged) {
    auto* proto = g.library.CreateGameObject("Arrow")->AddComponent<TestProjectile>();
    TestProjectile* p = g.factory->SpawnProjectile(proto, engine::Quaternion::AngleZ(30));
    ASSERT_NE(p, nullptr);
    // A newly made projectile starts at the factory's own position, while a reused one stays where
    // it was switched off.
    EXPECT_EQ(p->transform()->position(), g.factory->transform()->position());
    p->transform()->SetPosition({4, 4, 0});
    p->gameObject()->SetActive(false);
    EXPECT_EQ(g.factory->PooledProjectileCount("arrow"), 1u);
    TestProjectile* again = g.factory->SpawnProjectile(proto, engine::Quaternion::identity());
    EXPECT_EQ(again, p);
    EXPECT_FALSE(again->gameObject()->activeSelf());  // its caller places it and switches it on
    EXPECT_EQ(again->transform()->position(), engine::Vector3(4, 4, 0));
}

TEST_F(FactoryFixture, GenericPoolsAreKeyedByTheCaller) {
    engine::GameObject* proto = g.library.CreateGameObject("Orb");
    engine::GameObject* a = g.factory->SpawnGeneric("orb", proto, {1, 1}, engine::Quaternion::identity());
    a->SetActive(false);
    // This plain object has no component that pools it when it is switched off, so the caller
    // hands it back under the key it chose.
    g.factory->AddGenericToPool("orb", a);
    EXPECT_EQ(g.factory->SpawnGeneric("orb", proto, {2, 2}, engine::Quaternion::identity()), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform()->position(), engine::Vector3(2, 2, 0));
    // The prototype is the same, but the different key leads to a different object.
    EXPECT_NE(g.factory->SpawnGeneric("other", proto, {0, 0}, engine::Quaternion::identity()), a);
}

TEST_F(FactoryFixture, ABattleHoldsAtMostItsCapOfObjects) {
    // Content asking for millions (a huge spawn count, a projectile per target) fills the cap
    // and no more; what is pooled is still handed out.
    StartBattle();
    engine::GameObject* proto = g.library.CreateGameObject("Spark");
    engine::GameObject* first = nullptr;
    // Entering the battle emptied the factory, so the whole cap is available and the loop uses it
    // up exactly.
    for (int i = 0; i < game::ObjectFactory::kMaxObjects; ++i) {
        engine::GameObject* made = g.factory->SpawnGeneric("spark", proto, {0, 0}, engine::Quaternion::identity());
        ASSERT_NE(made, nullptr);
        if (first == nullptr) first = made;
    }
    EXPECT_EQ(g.factory->SpawnGeneric("spark", proto, {0, 0}, engine::Quaternion::identity()), nullptr);
    // The cap is shared: filled by generic objects alone, it also turns away units and effects.
    EXPECT_EQ(g.factory->SpawnUnit(knight.data.get(), {0, 10}, Prefixes::None), nullptr);
    EXPECT_EQ(g.factory->SpawnVFX(MakeEffect("smoke"), {0, 0}, 1.0f), nullptr);
    // Three spawns were refused, but the message is logged once and does not repeat for each of
    // them.
    EXPECT_EQ(g.world.log().Count("no new ones are made until the next battle"), 1u);
    first->SetActive(false);
    g.factory->AddGenericToPool("spark", first);
    // Handing out a pooled object makes nothing new, so it works even at the cap.
    EXPECT_EQ(g.factory->SpawnGeneric("spark", proto, {0, 0}, engine::Quaternion::identity()), first);
}

TEST_F(FactoryFixture, KillAllDestroysEverythingWithoutDeaths) {
    StartBattle();
    Unit* k = g.factory->SpawnUnit(knight.data.get(), {0, 10}, Prefixes::None);
    Unit* pooled = g.factory->SpawnUnit(knight.data.get(), {0, 10}, Prefixes::None);
    // One knight stays active and one is pooled, so the clear has to deal with both kinds.
    pooled->gameObject()->SetActive(false);
    // A gravestone would spawn its revive effect as it goes: nothing new may outlive the clear.
    engine::GameObject* graveProto = g.library.CreateGameObject("Grave");
    auto* grave = graveProto->AddComponent<game::Gravestone>();
    grave->Key = "grave";
    grave->ReviveVFX = MakeEffect("rise");
    g.factory->SpawnGeneric("grave", graveProto, {0, 0}, engine::Quaternion::identity());
    // Forgets the spawns and the death of the pooled knight, so an entry found later can only come
    // from the clear. The kill count is remembered for the same reason.
    events.clear();
    int killsBefore = g.stats->TotalKills;

    g.factory->KillAllActiveObjects();
    EXPECT_TRUE(k->IsDestroyed());
    EXPECT_TRUE(pooled->IsDestroyed());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(g.stats->TotalKills, killsBefore);
    EXPECT_EQ(g.factory->PooledUnitCount("knight"), 0u);
    EXPECT_EQ(g.factory->PooledVFXCount("rise"), 0u);
    // The units report themselves destroyed at once, but the factory's children are counted only
    // after a frame has run.
    g.Frame();
    EXPECT_EQ(g.factory->transform()->childCount(), 0);
    // The factory must still work after the clear, and its pool must not hand out one of the
    // destroyed knights.
    Unit* fresh = g.factory->SpawnUnit(knight.data.get(), {0, 10}, Prefixes::None);
    EXPECT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsDestroyed());
}

TEST_F(FactoryFixture, BattleStartAndEndEmptyTheFactory) {
    Unit* before = g.factory->SpawnUnit(knight.data.get(), {0, 10}, Prefixes::None);
    StartBattle();
    EXPECT_TRUE(before->IsDestroyed());
    Unit* during = g.factory->SpawnUnit(knight.data.get(), {0, 10}, Prefixes::None);
    // Drops the spawn event, so an entry after the battle's end would have to be a death announced
    // by the clear.
    events.clear();
    g.gm->SetGameState(GameState::GameEndWin);
    EXPECT_TRUE(during->IsDestroyed());
    EXPECT_TRUE(events.empty());
}
