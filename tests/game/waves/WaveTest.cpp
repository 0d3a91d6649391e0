// A wave on its own: its start tick, the cap that ramps and the first batch, refills by unit
// key, hero waves, the end by duration and by the stop index, and a population cost of 0.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/units/HealthSystem.h"
#include "tests/game/support/WaveWorld.h"

using game::ArmyType;
using game::DamageTypes;
using game::Wave;
using wavetest::AttackKind;
using wavetest::WaveWorld;

namespace {

struct WaveTest : ::testing::Test {
    WaveWorld w;
    game::SO_Unit& spearman = w.Type("spearman", game::kEnemyLayer, AttackKind::Instant, false);
    game::SO_Unit& knight = w.Type("knight", game::kEnemyLayer, AttackKind::Instant, false);
    game::ArmyFormationSpawner* pair = w.Formation("spear_pair", &spearman, 2);

    void SetUp() override {
        spearman.Health = 10;
        knight.Health = 10;
        w.waves->currWaveIndex = -1;
    }
    std::unique_ptr<Wave> Make(const game::SO_Wave& data, float duration = 1000.0f, int stopIndex = -1,
                               float overwriteStart = -1.0f) {
        return std::make_unique<Wave>(&data, duration, 0, stopIndex, overwriteStart);
    }
    // Kills `n` living units of a type, as the battle would.
    void Kill(const std::string& key, int n) {
        for (game::Unit* u : w.world.scene().FindObjectsOfType<game::Unit>()) {
            if (n == 0) break;
            if (u->UnitData->Key != key || !u->gameObject()->activeInHierarchy()) continue;
            u->Health->Damage(nullptr, 1e6f, DamageTypes::True);
            --n;
        }
    }
};

TEST_F(WaveTest, AWaveWaitsForItsStartTickThenAnnouncesAndSendsItsFirstBatch) {
    game::SO_Wave& data = w.WaveData(pair, 90, 4, 20, 60, 2);
    data.WaveNotice = "Spears on the hill!";
    auto wave = Make(data);
    for (int t = 1; t < 90; ++t) wave->TickWave(1.0f);
    EXPECT_FALSE(wave->isWaveStarted);
    EXPECT_EQ(wave->formationsSent(), 0);
    EXPECT_EQ(w.waves->currWaveIndex, -1);
    wave->TickWave(1.0f);  // tick 90
    EXPECT_TRUE(wave->isWaveStarted);
    EXPECT_EQ(w.waves->currWaveIndex, 0);
    EXPECT_EQ(w.waves->currAnnouncement(), "Spears on the hill!");
    EXPECT_EQ(wave->formationsSent(), 2);  // the starting cap of 4 at 2 a formation
    EXPECT_EQ(wave->currPop, 4);
    w.RunSeconds(0.1f);  // a formation's points come a frame apart at the least
    EXPECT_EQ(w.Alive("spearman"), 4);
}

TEST_F(WaveTest, TheGroupsStartTimeOverridesTheWaveData) {
    auto wave = Make(w.WaveData(pair, 90, 2, 2, 0, 2), 1000, -1, 3);
    wave->TickWave(1.0f);
    wave->TickWave(1.0f);
    EXPECT_FALSE(wave->isWaveStarted);
    wave->TickWave(1.0f);
    EXPECT_TRUE(wave->isWaveStarted);
}

TEST_F(WaveTest, TheCapRampsFromTheStartingToTheMaximumCap) {
    auto wave = Make(w.WaveData(pair, 0, 10, 30, 60, 5, 1000));
    EXPECT_NEAR(wave->popCapIncrement, 1.0f / 3.0f, 1e-6f);
    wave->TickWave(1.0f);  // starts and sends at the starting cap
    EXPECT_FLOAT_EQ(wave->currPopCap, 10.0f);
    EXPECT_EQ(wave->formationsSent(), 2);
    for (int t = 0; t < 30; ++t) wave->TickWave(1.0f);
    // Computed before the wave's clock moves: the 31st tick uses 30 seconds of the wave.
    EXPECT_NEAR(wave->currPopCap, 20.0f, 1e-3f);
    for (int t = 0; t < 40; ++t) wave->TickWave(1.0f);
    EXPECT_FLOAT_EQ(wave->currPopCap, 30.0f);  // held at the maximum
}

TEST_F(WaveTest, ACapWithNoRampTimeIsAtItsMaximumAtOnce) {
    auto wave = Make(w.WaveData(pair, 0, 2, 6, 0, 2));
    wave->TickWave(1.0f);
    EXPECT_FLOAT_EQ(wave->currPopCap, 6.0f);
    EXPECT_EQ(wave->formationsSent(), 3);
}

TEST_F(WaveTest, RegularWavesAreRefilledByTheirUnitKeyHeroWavesNever) {
    for (ArmyType type : {ArmyType::Regular, ArmyType::Hero}) {
        w.factory->KillAllActiveObjects();
        auto wave = Make(w.WaveData(pair, 0, 4, 4, 0, 2, 2, type));
        wave->TickWave(1.0f);
        w.RunSeconds(0.1f);
        ASSERT_EQ(w.Alive("spearman"), 4);
        if (type == ArmyType::Hero) EXPECT_EQ(wave->spawnRegions.front().get(), w.heroRegion);
        else EXPECT_EQ(wave->spawnRegions.front().get(), w.armyRegion);
        Kill("spearman", 3);
        w.Spawn(knight, {0, 10});
        Kill("knight", 1);  // another key gives nothing back
        EXPECT_EQ(wave->currPop, type == ArmyType::Hero ? 4 : 1);
        wave->TickWave(1.0f);
        wave->TickWave(1.0f);  // the next batch
        w.RunSeconds(0.1f);
        const bool hero = type == ArmyType::Hero;
        EXPECT_EQ(wave->formationsSent(), hero ? 2 : 3) << (hero ? "hero" : "regular");
        EXPECT_EQ(w.Alive("spearman"), hero ? 1 : 3);
    }
}

TEST_F(WaveTest, TwoRegularWavesOfOneKeyBothGetTheRefund) {
    auto a = Make(w.WaveData(pair, 0, 2, 2, 0, 2));
    auto b = Make(w.WaveData(pair, 0, 2, 2, 0, 2));
    a->TickWave(1.0f);
    b->TickWave(1.0f);
    w.RunSeconds(0.1f);
    Kill("spearman", 1);
    EXPECT_EQ(a->currPop, 1);
    EXPECT_EQ(b->currPop, 1);
}

TEST_F(WaveTest, DeathsOfTheKeyTheWaveDidNotSendNeverTakeItBelowNone) {
    auto wave = Make(w.WaveData(pair, 0, 2, 2, 0, 2, 1));
    wave->TickWave(1.0f);
    w.RunSeconds(0.1f);
    Kill("spearman", 2);
    EXPECT_EQ(wave->currPop, 0);
    for (int i = 0; i < 3; ++i) w.Spawn(spearman, {static_cast<float>(i), 5});  // an elite's, say
    Kill("spearman", 3);
    EXPECT_EQ(wave->currPop, 0);
    wave->TickWave(1.0f);  // the next batch fills the cap, no more
    EXPECT_EQ(wave->formationsSent(), 2);
}

TEST_F(WaveTest, AWaveEndsByItsDurationAndItsUnitsFightOn) {
    auto wave = Make(w.WaveData(pair, 0, 2, 2, 0, 2, 1), 3);
    for (int t = 0; t < 3; ++t) wave->TickWave(1.0f);
    w.RunSeconds(0.1f);
    EXPECT_TRUE(wave->hasEnded);
    Kill("spearman", 2);
    EXPECT_EQ(wave->currPop, 2);  // no refund once ended
    for (int t = 0; t < 5; ++t) wave->TickWave(1.0f);
    EXPECT_EQ(wave->formationsSent(), 1);
    w.Spawn(spearman, {0, 10});
    EXPECT_EQ(w.Alive("spearman"), 1);
}

TEST_F(WaveTest, TheStopIndexEndsAWaveOnceThatManyWavesHaveStarted) {
    struct Case {
        int stopIndex;
        bool ends;
    };
    for (Case c : {Case{3, true}, Case{0, false}, Case{-1, false}}) {
        w.waves->currWaveIndex = -1;
        auto wave = Make(w.WaveData(pair, 0, 2, 2, 0, 2), 1000, c.stopIndex);
        wave->TickWave(1.0f);  // wave index 0
        w.waves->currWaveIndex = 2;
        wave->TickWave(1.0f);
        EXPECT_FALSE(wave->hasEnded) << c.stopIndex;
        w.waves->currWaveIndex = 3;  // four waves have started
        wave->TickWave(1.0f);
        EXPECT_EQ(wave->hasEnded, c.ends) << c.stopIndex;
    }
}

TEST_F(WaveTest, APopulationCostOf0SendsNothing) {
    auto wave = Make(w.WaveData(pair, 0, 10, 10, 0, 0));
    for (int t = 0; t < 20; ++t) wave->TickWave(1.0f);
    EXPECT_TRUE(wave->isWaveStarted);
    EXPECT_EQ(wave->formationsSent(), 0);
    EXPECT_EQ(w.Alive("spearman"), 0);
}

TEST_F(WaveTest, ABatchNeverAsksForMoreThanOneSpawnRequestMayBring) {
    game::ArmyFormationSpawner* one = w.Formation("lone", &spearman, 1);
    game::SO_Wave& data = w.WaveData(one, 0, 1000, 1000, 0, 1);
    data.MaxPopCap = 5000;  // past the content check's range, as broken data might be
    data.StartingPopCap = 5000;
    auto wave = Make(data);
    wave->TickWave(1.0f);
    EXPECT_EQ(wave->formationsSent(), game::ObjectFactory::kMaxUnitsPerSpawn);
}

}  // namespace
