// Army formations point by point, and the bosses: the death sequence's timing and its single
// win, promotion, the moon-fall, and damage that grows with the horde.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/abilities/ReflectDamage.h"
#include "game/attack/AttackSystem.h"
#include "game/units/HealthSystem.h"
#include "game/waves/Boss_MoonFall.h"
#include "game/waves/Boss_PromoteUnit.h"
#include "game/waves/Enemy_DamageScaleByMinionCount.h"
#include "tests/game/support/WaveWorld.h"

using game::DamageTypes;
using game::GameState;
using game::Unit;
using wavetest::AttackKind;
using wavetest::WaveWorld;

namespace {

// The unit types are references into the wave world, so w must be declared before them.
struct FormationTest : ::testing::Test {
    WaveWorld w;
    game::SO_Unit& peasant = w.Type("peasant", game::kEnemyLayer, AttackKind::Instant, false);
    game::SO_Unit& captain = w.Type("captain", game::kEnemyLayer, AttackKind::Instant, false);
};

// Five points 0.2 s apart: the first spawns at once, the others follow, and one more interval
// after the last the spawner returns to its pool.
TEST_F(FormationTest, PointsSpawnOneAfterAnotherThenTheFormationGoesBackToItsPool) {
    game::ArmyFormationSpawner* five = w.Formation("line5", &peasant, 5, 0.2f);
    w.factory->SpawnArmyFormationSpawner(five, w.armyRegion);
    std::vector<int> counts;
    for (int i = 0; i < 5; ++i) {
        // The count is taken before time advances, so the first entry shows what exists right
        // after the formation was spawned.
        counts.push_back(w.Alive("peasant"));
        w.RunSeconds(0.2f);
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5}));  // at 0, 0.2, 0.4, 0.6 and 0.8 s
    EXPECT_EQ(w.factory->PooledArmyFormationSpawnerCount("line5"), 1u);  // at 1.0 s
    // The next one comes from the pool.
    w.factory->SpawnArmyFormationSpawner(five, w.armyRegion);
    EXPECT_EQ(w.factory->PooledArmyFormationSpawnerCount("line5"), 0u);
    // Five from the first formation, plus the first point of the second, which spawns at once.
    EXPECT_EQ(w.Alive("peasant"), 6);
}

TEST_F(FormationTest, WithNoOffsetsEveryUnitStandsOnItsPointAndAPointMayOverrideTheUnit) {
    game::ArmyFormationSpawner* three = w.Formation("line3", &peasant, 3);
    // Only the middle point names its own unit; the other two fall back to the formation's
    // peasant.
    three->SpawnInfo[1].UnitToSpawn_Overwrite = &captain;
    w.factory->SpawnArmyFormationSpawner(three, w.armyRegion);
    w.RunSeconds(0.1f);
    std::vector<std::string> keys;
    std::vector<float> xs;
    engine::Vector3 origin{};
    // The comparison below relies on the units being listed in the order they were spawned. After
    // the loop, origin holds the position of the last one.
    for (Unit* u : w.world.scene().FindObjectsOfType<Unit>()) {
        keys.push_back(u->UnitData->Key);
        xs.push_back(u->transform()->position().x);
        origin = u->transform()->position();
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"peasant", "captain", "peasant"}));
    ASSERT_EQ(xs.size(), 3u);
    // The points lie one unit apart, so any scatter added to a unit would show in these
    // differences.
    EXPECT_FLOAT_EQ(xs[1] - xs[0], 1.0f);
    EXPECT_FLOAT_EQ(xs[2] - xs[1], 1.0f);
    EXPECT_NEAR(origin.y, 14.0f, 1.0f);  // inside the region
}

// A wave gets population back when a unit of its own type dies. A unit put in by a formation point
// is not the wave's type and must not be counted, or the wave would spawn replacements it never
// paid for.
TEST_F(FormationTest, AnOverridingUnitIsNeverRefundedToItsWave) {
    game::ArmyFormationSpawner* two = w.Formation("mixed", &peasant, 2);
    two->SpawnInfo[0].UnitToSpawn_Overwrite = &captain;
    w.waves->currWaveIndex = -1;
    game::Wave wave(&w.WaveData(two, 0, 2, 2, 0, 2), 100, 0, -1, -1);
    wave.TickWave(1.0f);
    w.RunSeconds(0.1f);
    // Makes sure that the override took effect; without a captain the final count would mean
    // nothing.
    ASSERT_EQ(w.Alive("captain"), 1);
    // Kills both units, so the refund of 1 rather than 2 is down to the captain.
    for (Unit* u : w.world.scene().FindObjectsOfType<Unit>()) u->Health->Damage(nullptr, 1e6f, DamageTypes::True);
    EXPECT_EQ(wave.currPop, 1);  // the peasant came back, the captain did not
}

TEST_F(FormationTest, AFormationSwitchedOffEarlyStopsAndIsPooled) {
    game::ArmyFormationSpawner* five = w.Formation("slow", &peasant, 5, 1.0f);
    w.factory->SpawnArmyFormationSpawner(five, w.armyRegion);
    // With 1 s between points, the points at 0 and 1 s have spawned by now and three are still to
    // come.
    w.RunSeconds(1.1f);
    std::vector<game::ArmyFormationSpawner*> live = w.world.scene().FindObjectsOfType<game::ArmyFormationSpawner>();
    ASSERT_EQ(live.size(), 1u);
    live[0]->gameObject()->SetActive(false);
    EXPECT_EQ(w.factory->PooledArmyFormationSpawnerCount("slow"), 1u);
    // Long enough for the three remaining points, so a spawner that kept running after it was
    // pooled would raise the count above two.
    w.RunSeconds(5.0f);
    EXPECT_EQ(w.Alive("peasant"), 2);
}

// ---- the boss's death sequence ----

struct BossDeathTest : ::testing::Test {
    WaveWorld w;
    game::BossDeath* proto = nullptr;
    int wins = 0;
    void SetUp() override {
        // The prototype is built in the library instead of the battle's world, so it does not run
        // there itself; the tests spawn copies of it.
        engine::GameObject* go = w.library.CreateGameObject("boss_death");
        proto = go->AddComponent<game::BossDeath>();
        // Counts every end of a game, not just wins, so a second end of any kind would be noticed.
        w.gameManager->OnGameEnd.AddListener([this] { ++wins; });
    }
};

TEST_F(BossDeathTest, TheBossShrinksThenTheBattleIsWonOnceAfterFourAndAHalfSeconds) {
    engine::GameObject* go = w.factory->SpawnGeneric(game::WaveManager::kBossDeathKey, proto->gameObject(), {0, 18},
                                                     engine::Quaternion::identity());
    auto* death = go->GetComponent<game::BossDeath>();
    death->Initialize(nullptr);
    // The scale falls in a straight line from 1 to 0.1: halfway it is 1 - 0.9 * 0.5 = 0.55. A
    // negative time is treated as the start.
    EXPECT_FLOAT_EQ(game::BossDeath::ShrinkScale(1.75f, 3.5f), 0.55f);
    EXPECT_FLOAT_EQ(game::BossDeath::ShrinkScale(3.5f, 3.5f), 0.1f);
    EXPECT_FLOAT_EQ(game::BossDeath::ShrinkScale(-1.0f, 3.5f), 1.0f);
    const double frame = 0.25;  // exact in binary: the sums land on the marks
    for (int i = 0; i < 7; ++i) w.world.Frame(frame);  // 1.75 s
    EXPECT_NEAR(death->transform()->localScale().x, 0.55f, 1e-5f);
    for (int i = 0; i < 7; ++i) w.world.Frame(frame);  // 3.5 s
    EXPECT_TRUE(death->animationEnded);
    EXPECT_NEAR(death->transform()->localScale().x, 0.1f, 1e-5f);
    for (int i = 0; i < 3; ++i) w.world.Frame(frame);  // 4.25 s
    // The shrinking ended at 3.5 s, but the win waits one more second. At 4.25 s the battle must
    // still be running.
    EXPECT_EQ(w.gameManager->GetGameState(), GameState::GameStart);
    w.world.Frame(frame);  // 4.5 s
    EXPECT_EQ(w.gameManager->GetGameState(), GameState::GameEndWin);
    // Two more seconds pass to show that the sequence does not report the win again.
    for (int i = 0; i < 8; ++i) w.world.Frame(frame);
    EXPECT_EQ(wins, 1);
}

TEST_F(BossDeathTest, TheSequenceRunsOnGameTime) {
    engine::GameObject* go = w.factory->SpawnGeneric(game::WaveManager::kBossDeathKey, proto->gameObject(), {0, 18},
                                                     engine::Quaternion::identity());
    w.world.time().timeScale = 0.0f;  // paused
    // Ten seconds of frames at a time scale of 0 must not move the timer at all.
    for (int i = 0; i < 40; ++i) w.world.Frame(0.25);
    EXPECT_FLOAT_EQ(go->GetComponent<game::BossDeath>()->timer, 0.0f);
    EXPECT_EQ(wins, 0);
    w.world.time().timeScale = 1.5f;
    // Twelve frames of 0.25 s at a scale of 1.5 make 12 * 0.25 * 1.5 = 4.5 s, exactly the moment
    // of the win.
    for (int i = 0; i < 12; ++i) w.world.Frame(0.25);  // 4.5 s of game time in 3 s
    EXPECT_EQ(wins, 1);
}

// ---- promotion ----

struct PromotionTest : ::testing::Test {
    WaveWorld w;
    game::SO_Unit& captainType = w.Type("watch_captain", game::kEnemyLayer, AttackKind::Instant, false);
    game::SO_Unit& soldier = w.Type("soldier", game::kEnemyLayer, AttackKind::Instant, false);
    game::SO_Unit& knight = w.Type("knight", game::kEnemyLayer, AttackKind::Instant, false);
    game::Boss_PromoteUnit* promote = nullptr;
    Unit* captain = nullptr;

    void SetUp() override {
        captainType.Health = 100;
        // The component is added to the template before anything is spawned, so the captain
        // arrives with its own configured copy. The tests work with that copy, which is why it is
        // looked up again after the spawn.
        auto& proto = combattest::CombatWorld::TemplateOf(captainType);
        auto* p = proto.gameObject()->AddComponent<game::Boss_PromoteUnit>();
        p->PromotedUnit = &knight;
        // The captain is on the layer it searches, so its own collider turns up among the results
        // and has to be skipped.
        p->TargetLayers = engine::LayerMask::Of({game::kEnemyLayer});
        p->SearchRadius = 5;
        captain = w.Spawn(captainType, {0, 10});
        promote = captain->GetComponent<game::Boss_PromoteUnit>();
    }
    void Physics() { w.Step(); }  // the colliders take their places
};

// The interval runs from 60 at full health towards 1 at none, in proportion to the health left: 1
// + 59 * 0.5 = 30.5 at half, and 1 + 59 * 0.001 = 1.059 with 0.1 of 100 left.
TEST_F(PromotionTest, TheIntervalFallsWithTheBossesHealth) {
    EXPECT_FLOAT_EQ(promote->GetInterval(), 60.0f);
    captain->Health->Damage(nullptr, 50, DamageTypes::True);
    EXPECT_FLOAT_EQ(promote->GetInterval(), 30.5f);
    captain->Health->Damage(nullptr, 49.9f, DamageTypes::True);
    EXPECT_NEAR(promote->GetInterval(), 1.059f, 1e-3f);
}

TEST_F(PromotionTest, WithOnlyItsOwnColliderInRangeNothingHappens) {
    w.Spawn(soldier, {0, 30});  // far away (clamped to the top, out of range)
    Physics();
    promote->PromoteUnit();
    EXPECT_EQ(w.Alive("knight"), 0);
    EXPECT_EQ(w.Alive("soldier"), 1);
}

// The knight is only 1 unit away, well within the radius of 5, so nothing but its type rules it
// out.
TEST_F(PromotionTest, AUnitAlreadyOfThePromotedTypeIsNotPromotedAgain) {
    w.Spawn(knight, {1, 10});
    Physics();
    promote->PromoteUnit();
    EXPECT_EQ(w.Alive("knight"), 1);
}

TEST_F(PromotionTest, ANearbySoldierBecomesAKnightWhereItStood) {
    // From the captain at (0, 10) this is about 2.24 units, inside the radius of 5.
    Unit* s = w.Spawn(soldier, {2, 11});
    Physics();
    promote->PromoteUnit();
    EXPECT_EQ(w.Alive("soldier"), 0);
    ASSERT_EQ(w.Alive("knight"), 1);
    for (Unit* u : w.world.scene().FindObjectsOfType<Unit>()) {
        // The captain is among the units found, so the knight is picked out by its data before its
        // position is compared.
        if (u->UnitData == &knight) {
            EXPECT_FLOAT_EQ(u->transform()->position().x, 2.0f);
            EXPECT_FLOAT_EQ(u->transform()->position().y, 11.0f);
        }
    }
    // The old soldier is switched off rather than destroyed, so the pointer can still be read
    // here.
    EXPECT_FALSE(s->gameObject()->activeSelf());
}

// Promotion removes the soldier on the boss's behalf. If that passed as an ordinary hit by the
// boss, the soldier's reflection would hurt the captain, so its health must be exactly what it
// was.
TEST_F(PromotionTest, ASoldierThatReflectsDamageDoesNotTurnThePromotionOnTheBoss) {
    auto* reflect = combattest::CombatWorld::TemplateOf(soldier).gameObject()->AddComponent<game::ReflectDamage>();
    reflect->DamageReflectModifier = -0.6f;
    w.Spawn(soldier, {2, 11});
    Physics();
    promote->PromoteUnit();
    EXPECT_EQ(w.Alive("knight"), 1);
    EXPECT_TRUE(captain->IsUnitAlive());
    EXPECT_FLOAT_EQ(captain->Health->hp, 100.0f);
}

TEST_F(PromotionTest, PromotionsComeOnTheirIntervalFromTheBossesFirstMoment) {
    // Quicker intervals, from the captain's next appearance: the interval is read before each wait.
    promote->MaxInterval = 2;
    promote->MinInterval = 1;
    // The wait that began in SetUp still uses the old interval. Switching the captain off and
    // spawning it again starts a new wait with the new values.
    captain->gameObject()->SetActive(false);
    Unit* quick = w.Spawn(captainType, {0, 10});
    ASSERT_EQ(quick, captain);  // the same unit, from its pool
    // The three soldiers stand at x = -1, 0 and 1, at most about 2.24 units from the captain, so
    // there is always one left to promote.
    for (int i = 0; i < 3; ++i) w.Spawn(soldier, {static_cast<float>(i) - 1.0f, 12});
    // At full health the interval is the maximum of 2 s. Nothing may happen by 1.9 s, the first
    // promotion is due by 2.1 s and the second by 4.1 s.
    w.RunSeconds(1.9f);
    EXPECT_EQ(w.Alive("knight"), 0);
    w.RunSeconds(0.2f);
    EXPECT_EQ(w.Alive("knight"), 1);
    w.RunSeconds(2.0f);
    EXPECT_EQ(w.Alive("knight"), 2);
}

// ---- moon-fall ----

struct MoonFallTest : ::testing::Test {
    WaveWorld w;
    game::SO_Unit& abbessType = w.Type("abbess", game::kEnemyLayer, AttackKind::Instant, false);
    game::SO_Unit& minion = w.Type("minion", game::kPlayerLayer, AttackKind::Instant, false);
    game::Boss_MoonFall* moon = nullptr;
    game::Projectile* light = w.MakeProjectile("holy_light");

    void SetUp() override {
        minion.Health = 1000;
        // As with the promotion, the component goes on the template, and moon is then taken from
        // the spawned abbess.
        auto& proto = combattest::CombatWorld::TemplateOf(abbessType);
        auto* m = proto.gameObject()->AddComponent<game::Boss_MoonFall>();
        m->ProjectileTemplate = light;
        m->TargetLayers = engine::LayerMask::Of({game::kPlayerLayer});
        m->BaseDamage = 40;
        m->Interval = 1;
        m->SearchRadius = 10;
        m->SpawnDistanceFromTarget = 5;
        // The light covers the 5 units from its starting point at speed 50 in 0.1 s, which the
        // timing tests rely on.
        light->Speed = 50;
        moon = w.Spawn(abbessType, {0, 15})->GetComponent<game::Boss_MoonFall>();
    }
    // Counts only projectiles that are still alive, so one that has landed but is still in the
    // scene does not add to the number.
    int Flying() {
        int n = 0;
        for (game::Projectile* p : w.world.scene().FindObjectsOfType<game::Projectile>()) n += p->_isAlive ? 1 : 0;
        return n;
    }
};

TEST_F(MoonFallTest, LightFallsOnAUnitInRangeFromItsSpawnDistance) {
    Unit* target = w.Spawn(minion, {3, 12});
    // One step puts the new collider where the search can find it; the same is done before the
    // other direct launches.
    w.Step();
    moon->LaunchProjectile();
    std::vector<game::Projectile*> shots = w.world.scene().FindObjectsOfType<game::Projectile>();
    ASSERT_EQ(shots.size(), 1u);
    const engine::Vector3 from = shots[0]->transform()->position();
    // The distance is measured before any time passes, so it is the true starting distance.
    EXPECT_NEAR(engine::Vector2::Distance({from.x, from.y}, target->position2D()), 5.0f, 1e-3f);
    w.RunSeconds(0.5f);
    EXPECT_LT(target->Health->hp, 1000.0f);
}

// A unit in range but waiting in its grave is no target, and the turn is skipped instead of
// choosing a spot. Only its state changes between the last two launches, so the state alone
// decides.
TEST_F(MoonFallTest, NobodyInRangeOrAUnitInItsGraveMeansNoLaunchThisTurn) {
    moon->LaunchProjectile();
    EXPECT_EQ(Flying(), 0);
    Unit* target = w.Spawn(minion, {0, 12});
    w.Step();
    target->SetState(Unit::UnitState::Reviving);
    moon->LaunchProjectile();
    EXPECT_EQ(Flying(), 0);
    target->SetState(Unit::UnitState::Idle);
    moon->LaunchProjectile();
    EXPECT_EQ(Flying(), 1);
}

TEST_F(MoonFallTest, LaunchesComeEveryIntervalFromTheStart) {
    Unit* target = w.Spawn(minion, {0, 12});
    w.RunSeconds(0.95f);
    EXPECT_EQ(Flying(), 0);
    // The total is 3.25 s: the third light has landed at about 3.1 s and the fourth is not due
    // until 4 s. Three hits of 40 leave 880 of 1000.
    w.RunSeconds(2.3f);  // launches at 1, 2 and 3 s, each landing a tenth of a second later
    EXPECT_FLOAT_EQ(target->Health->hp, 1000.0f - 3 * 40.0f);
}

// ---- damage that grows with the horde ----

TEST(DamageScaleTest, PastTheThresholdEveryExtraMinionAddsItsBonus) {
    WaveWorld w;
    game::SO_Unit& hunterType = w.Type("witch_hunter", game::kEnemyLayer, AttackKind::Instant, false);
    game::SO_Unit& minion = w.Type("minion", game::kPlayerLayer, AttackKind::Instant, false);
    hunterType.Damage = 12;
    // The scaling is configured on the template before the hunter is spawned, and the hunter comes
    // before the minions, so it sees the horde grow from nothing.
    auto& proto = combattest::CombatWorld::TemplateOf(hunterType);
    auto* scale = proto.gameObject()->AddComponent<game::Enemy_DamageScaleByMinionCount>();
    scale->MinionCountThreshold = 20;
    scale->DamageBonusPerMinionPastThreshold = 0.5f;
    Unit* hunter = w.Spawn(hunterType, {0, 15});
    std::vector<Unit*> horde;
    // Spreads the minions over columns from x = -5 to 4, ten to a row. Nineteen is just short of
    // the threshold of 20, so the damage has to stay at its base.
    for (int i = 0; i < 19; ++i) horde.push_back(w.Spawn(minion, {static_cast<float>(i % 10) - 5, -10.0f - static_cast<float>(i / 10)}));
    EXPECT_FLOAT_EQ(hunter->AttackStyle->damage, 12.0f);
    for (int i = 19; i < 30; ++i) horde.push_back(w.Spawn(minion, {static_cast<float>(i % 10) - 5, -12.0f}));
    EXPECT_EQ(hunter->GetComponent<game::Enemy_DamageScaleByMinionCount>()->minionCount, 30);
    // Thirty minions are 10 past the threshold of 20, which adds 10 * 0.5 to the base of 12.
    EXPECT_FLOAT_EQ(hunter->AttackStyle->damage, 17.0f);
    // Fifteen of thirty die one by one, so the count passes down through 20, where the bonus
    // reaches 0, and ends at 15.
    for (int i = 0; i < 15; ++i) horde[static_cast<size_t>(i)]->Health->Damage(nullptr, 1e6f, DamageTypes::True);
    // Back below the threshold the damage stays where the threshold left it: the base.
    EXPECT_EQ(hunter->GetComponent<game::Enemy_DamageScaleByMinionCount>()->minionCount, 15);
    EXPECT_FLOAT_EQ(hunter->AttackStyle->damage, 12.0f);
}

}  // namespace
