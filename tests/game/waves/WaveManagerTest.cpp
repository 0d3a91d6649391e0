// The wave manager: the battle picked by wanted level, the thresholds that start waves early,
// the timeline step and the elite spawns of the crisis level, the boss pinned and released, the
// guided first battle that waits, the boss's death during and outside a battle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/PathAgent.h"
#include "game/units/HealthSystem.h"
#include "tests/game/support/WaveWorld.h"

using game::DamageTypes;
using game::GameState;
using game::Unit;
using wavetest::AttackKind;
using wavetest::WaveWorld;

namespace {

// Drives a live WaveManager inside a simulated world and checks what it does to bosses, waves,
// elites and the announcement text. A test builds battle data with Quiet or by hand, hands it over
// through SetBattles, calls Init with a wanted level and at times a crisis level, then moves
// things on with RunSeconds or HitBoss. SetBattles comes before Init, because the battle is chosen
// during set-up. Loops that call Init again on the same world first stop the manager or clear the
// units left over, so one case can't colour the next.
struct WaveManagerTest : ::testing::Test {
    WaveWorld w;
    game::SO_Unit& reeve = w.BossType("reeve", 1000);
    game::SO_Unit& captain = w.BossType("captain", 2000);
    game::SO_Unit& peasant = w.Type("peasant", game::kEnemyLayer, AttackKind::Instant, false);

    void SetUp() override {
        reeve.Name = "The Reeve";
        peasant.Health = 10;
    }
    // A battle of `groups` wave slots whose waves never start on their own.
    game::SO_EnemyBattleData& Quiet(const game::SO_Unit& boss, int groups) {
        // The start time of 3000 timeline seconds lies far past what these tests run, so a started
        // wave in a Quiet battle was started by a health threshold or by the test itself.
        std::vector<game::WaveDataGroup> list;
        auto* army = w.Formation("mob", &peasant, 1);
        for (int i = 0; i < groups; ++i) list.push_back(w.Group(&w.WaveData(army, 3000, 1, 1, 0, 1)));
        return w.Battle(&boss, list);
    }
    // Asks the manager anew on each call, since the boss changes with every Init and is null once
    // it has died.
    Unit* Boss() { return w.waves->GetBoss(); }
    // Needs a living boss, as the pointer isn't checked. True damage lands in full, so the
    // remaining health can be worked out by plain subtraction.
    void HitBoss(float amount) { Boss()->Health->Damage(nullptr, amount, DamageTypes::True); }
    int StartedWaves() {
        int n = 0;
        // && binds tighter than ?:, so a slot adds 1 only when it holds a wave and that wave has
        // started; an empty slot adds 0.
        for (const auto& g : w.waves->waveDataGroupList()) n += g.wave && g.wave->isWaveStarted ? 1 : 0;
        return n;
    }
};

TEST_F(WaveManagerTest, AWantedLevelBeyondTheLastGroupPlaysTheLastOne) {
    game::SO_EnemyBattleData& first = Quiet(reeve, 1);
    game::SO_EnemyBattleData& last = Quiet(captain, 1);
    // The outer list is indexed by wanted level, the inner one holds the alternatives for that
    // level. Level 7 with two entries is held to index 1.
    w.SetBattles({{&first}, {&last}});
    w.Init(7);
    EXPECT_EQ(w.waves->currBattleData(), &last);
    EXPECT_EQ(w.waves->bossData(), &captain);
    ASSERT_NE(Boss(), nullptr);
    EXPECT_EQ(Boss()->UnitData, &captain);
}

TEST_F(WaveManagerTest, AGroupOfAlternativesDrawsOneOfThemBySeed) {
    game::SO_EnemyBattleData& a = Quiet(reeve, 1);
    game::SO_EnemyBattleData& b = Quiet(captain, 1);
    bool sawA = false, sawB = false;
    // One draw proves nothing about choice, so up to 16 seeds are tried and the loop ends once
    // both battles have turned up. Seeding comes before Init so that the draw depends on this
    // seed.
    for (uint64_t seed = 1; seed <= 16 && !(sawA && sawB); ++seed) {
        w.world.random().Seed(seed);
        w.SetBattles({{&a, &b}});
        w.Init(0);
        sawA |= w.waves->currBattleData() == &a;
        sawB |= w.waves->currBattleData() == &b;
        w.waves->StopWaveManager();
        w.factory->KillAllActiveObjects();
    }
    EXPECT_TRUE(sawA);
    EXPECT_TRUE(sawB);
}

TEST_F(WaveManagerTest, ThresholdsAreEvenlySpacedByGroupCount) {
    struct Case {
        int groups;
        float first, step;
    };
    // The step is 1 / groups and the first threshold is 1 minus that step: four groups give 0.25
    // and 0.75, a single group gives 1 and 0.
    for (Case c : {Case{1, 0.0f, 1.0f}, Case{2, 0.5f, 0.5f}, Case{4, 0.75f, 0.25f}}) {
        w.SetBattles({{&Quiet(reeve, c.groups)}});
        w.Init();
        EXPECT_FLOAT_EQ(w.waves->currHealthThreshold, c.first) << c.groups << " groups";
        EXPECT_FLOAT_EQ(w.waves->healthThresholdDecrement, c.step) << c.groups << " groups";
        w.waves->StopWaveManager();
        w.factory->KillAllActiveObjects();
    }
}

TEST_F(WaveManagerTest, OneGroupHasNoThresholdAtAll) {
    w.SetBattles({{&Quiet(reeve, 1)}});
    w.Init();
    // Leaves 100 of 1000, or 10 %, which is still above the single group's threshold of 0.
    HitBoss(900);
    EXPECT_EQ(w.waves->currThreatLevel, 0);
    EXPECT_EQ(StartedWaves(), 0);
}

TEST_F(WaveManagerTest, EachDamageEventPassesOneThresholdAndStartsTheNextWave) {
    w.SetBattles({{&Quiet(reeve, 4)}});
    w.Init();
    HitBoss(900);  // 100 % to 10 % in one blow: only the 75 % threshold
    EXPECT_EQ(w.waves->currThreatLevel, 1);
    EXPECT_FLOAT_EQ(w.waves->currHealthThreshold, 0.5f);
    EXPECT_TRUE(w.WaveAt(1)->isWaveStarted);
    EXPECT_FALSE(w.WaveAt(2)->isWaveStarted);
    // The index is the number of started waves minus one, not the position of the last one
    // started: wave 1 is running here while the index reads 0.
    EXPECT_EQ(w.waves->currWaveIndex, 0);  // one wave has started
    HitBoss(1);  // the next event passes 50 %
    EXPECT_EQ(w.waves->currThreatLevel, 2);
    EXPECT_TRUE(w.WaveAt(2)->isWaveStarted);
    HitBoss(1);  // and 25 %
    EXPECT_EQ(w.waves->currThreatLevel, 3);
    EXPECT_TRUE(w.WaveAt(3)->isWaveStarted);
    // The threshold has fallen to 0 by now and the boss still has 97 points, so this hit passes
    // nothing.
    HitBoss(1);  // none is left
    EXPECT_EQ(w.waves->currThreatLevel, 3);
    EXPECT_FALSE(w.WaveAt(0)->isWaveStarted);  // wave 0 waits for its own time
}

TEST_F(WaveManagerTest, ThresholdsDoNotRestartWavesAlreadyStarted) {
    w.SetBattles({{&Quiet(reeve, 4)}});
    w.Init();
    for (size_t i = 0; i < 3; ++i) w.WaveAt(i)->StartWave();  // waves 0 to 2 have come
    EXPECT_EQ(w.waves->currWaveIndex, 2);
    // 700 of 1000 is 70 %, below the first threshold of 75 %, which stands for wave 1. The index
    // must stay at 2, or a wave would be counted twice.
    HitBoss(300);  // 75 %: wave 1 has started already, nothing more starts
    EXPECT_EQ(w.waves->currWaveIndex, 2);
    EXPECT_FALSE(w.WaveAt(3)->isWaveStarted);
}

TEST_F(WaveManagerTest, TheHealthBarShowsTheBossInWholeNumbers) {
    w.SetBattles({{&Quiet(reeve, 1)}});
    w.Init();
    EXPECT_EQ(w.bossName->text, "The Reeve");
    EXPECT_EQ(w.healthValue->text, "1000 / 1000 (100%)");
    // 1000 - 750.4 leaves 249.6, shown as 250, and 24.96 % as 25 %. The bar keeps the unrounded
    // share, hence the tolerance below.
    HitBoss(750.4f);
    EXPECT_EQ(w.healthValue->text, "250 / 1000 (25%)");
    EXPECT_NEAR(w.healthBar->value, 0.25f, 1e-3f);
    // 1234 / 5000 is 24.68 %, so 25 shows that the percentage is rounded and not cut off.
    EXPECT_EQ(game::WaveManager::HealthText(1234, 5000), "1234 / 5000 (25%)");
}

TEST_F(WaveManagerTest, TheTimelineStepAddsOneForEachElitEntryWithoutAUnit) {
    std::vector<const game::SO_EliteWave*> list = {&w.Elite(nullptr, 0, 1), &w.Elite(&peasant, 1, 5),
                                                   &w.Elite(nullptr, 0, 1), &w.Elite(nullptr, 0, 1)};
    struct Case {
        int crisis;
        float step;
    };
    // Crisis level n takes in the first n entries. Level 2 adds the peasant entry, which has a
    // unit, so the step stays at 2; level 9 runs past the four entries and stops at 4.
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{2, 2}, Case{3, 3}, Case{4, 4}, Case{9, 4}}) {
        EXPECT_FLOAT_EQ(game::WaveManager::TimelineStep(1.0f, list, c.crisis), c.step) << "crisis " << c.crisis;
    }
    // Through the battle's set-up: entries 0 and 2 lack units, crisis level 3.
    w.waves->EliteWaves = list;
    w.SetBattles({{&Quiet(reeve, 1)}});
    w.Init(0, 3);
    EXPECT_FLOAT_EQ(w.waves->actualWaveTickTime, 3.0f);
    // The extra 0.05 s carries the run safely past the second one-second tick without reaching a
    // third.
    w.RunSeconds(2.05f);
    EXPECT_FLOAT_EQ(w.waves->currElapsedTime, 6.0f);  // two ticks of three timeline seconds
}

TEST_F(WaveManagerTest, EliteEntriesFireOnTheRoundedClock) {
    struct Case {
        int interval;
        float step;
        int seconds;
        std::vector<float> fireTimes;  // timeline seconds at which units appear
    };
    // An interval of -1 fires on every tick. With interval 3 and step 2 the clock reads 2, 4, 6, 8
    // and so on, so only the multiples of 3 it lands on count: 6, 12, 18 and 24 within 12 real
    // seconds.
    for (const Case& c : {Case{-1, 1, 4, {1, 2, 3, 4}}, Case{5, 1, 16, {5, 10, 15}}, Case{3, 2, 12, {6, 12, 18, 24}}}) {
        w.factory->KillAllActiveObjects();
        w.waves->EliteWaves.clear();
        // Entries without a unit raise the step by one each, so step - 1 of them give the wanted
        // step. The crisis level set below equals the list's size, which brings the peasant entry
        // in as well.
        for (int i = 1; i < static_cast<int>(c.step); ++i) w.waves->EliteWaves.push_back(&w.Elite(nullptr, 0, 1));
        w.waves->EliteWaves.push_back(&w.Elite(&peasant, 2, c.interval));
        w.SetBattles({{&Quiet(reeve, 1)}});
        w.Init(0, static_cast<int>(w.waves->EliteWaves.size()));
        std::vector<float> seen;
        int before = 0;
        for (int s = 0; s < c.seconds; ++s) {
            w.RunSeconds(1.0f);
            const int now = w.Alive("peasant");
            // A firing is seen as a rise in living peasants between two ticks, so the count starts
            // from a field cleared at the top of the loop.
            if (now > before) {
                EXPECT_EQ(now - before, 2) << "interval " << c.interval;
                seen.push_back(w.waves->currElapsedTime);
            }
            before = now;
        }
        EXPECT_EQ(seen, c.fireTimes) << "interval " << c.interval << ", step " << c.step;
        w.waves->StopWaveManager();
    }
}

TEST_F(WaveManagerTest, TheBossStaysPinnedUntilItsMoveTimeAndAnnouncesItsAttackOnce) {
    game::SO_EnemyBattleData& battle = Quiet(reeve, 1);
    battle.BossMoveTime = 5;
    battle.BossIntroMessage = "You will hang!";
    battle.BossAttackMessage = "Charge!";
    w.SetBattles({{&battle}});
    w.Init();
    Unit* boss = Boss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(w.waves->currAnnouncement(), "The Reeve: \n You will hang!");
    // A foe in sight: a free boss would walk to it.
    game::SO_Unit& minion = w.Type("minion", game::kPlayerLayer, AttackKind::Instant, false);
    minion.Health = 1e6f;
    w.Spawn(minion, {0, 12});
    const engine::Vector3 start = boss->transform()->position();
    int attackAnnouncements = 0;
    std::string last = w.waves->currAnnouncement();
    for (int s = 0; s < 10; ++s) {
        w.RunSeconds(1.0f);
        // Counts changes of text, not seconds on screen, so a message that stays up for several
        // samples is counted once.
        if (w.waves->currAnnouncement() != last) {
            last = w.waves->currAnnouncement();
            attackAnnouncements += last == "The Reeve: \n Charge!" ? 1 : 0;
        }
        if (w.waves->currElapsedTime < 5.0f) {
            EXPECT_FALSE(w.waves->isBossMoving);
            EXPECT_NEAR(boss->transform()->position().y, start.y, 0.1f) << "at " << w.waves->currElapsedTime;
        }
    }
    EXPECT_TRUE(w.waves->isBossMoving);
    EXPECT_EQ(attackAnnouncements, 1);
    EXPECT_LT(boss->transform()->position().y, start.y - 1.0f);  // released, it went for the minion
}

TEST_F(WaveManagerTest, TheBossMoveTimeDefaultsTo666TimelineSeconds) {
    game::SO_EnemyBattleData defaults;
    EXPECT_FLOAT_EQ(defaults.BossMoveTime, 666.0f);
}

TEST_F(WaveManagerTest, AManualStartBattleWaitsWithItsBossPinned) {
    auto* army = w.Formation("mob", &peasant, 1);
    // Due at tick 1 with a cap of 3 and a cost of 1, so the first tick after the release must
    // bring exactly three peasants.
    game::SO_EnemyBattleData& battle = w.Battle(&reeve, {w.Group(&w.WaveData(army, 1, 3, 3, 0, 1, 1))});
    battle.ManualStartWave = true;
    battle.BossMoveTime = 2;
    battle.BossIntroMessage = "Welcome";
    // The battle and the audio source refer to the clip by address, so this pointer has to own it
    // until the checks are done.
    auto music = std::make_unique<engine::AudioClip>("music/tutorial", 1000, std::vector<float>(1000, 0.0f));
    battle.BattleMusic = music.get();
    engine::GameObject* bgm = w.world.CreateGameObject("BGM");
    w.gameManager->AudioSource_BGM = bgm->AddComponent<engine::AudioSource>();
    w.SetBattles({{&battle}});
    w.Init();
    ASSERT_NE(Boss(), nullptr);
    // Set-up is complete even though the timeline stands still; isWaveInit doesn't mean that the
    // tick is running.
    EXPECT_TRUE(w.waves->isWaveInit);
    w.RunSeconds(5.0f);
    EXPECT_EQ(w.waves->currAnnouncement(), "");
    EXPECT_EQ(w.gameManager->AudioSource_BGM->clip, nullptr);
    EXPECT_EQ(w.Alive("peasant"), 0);
    EXPECT_FLOAT_EQ(w.waves->currElapsedTime, 0.0f);
    EXPECT_FALSE(w.waves->isBossMoving);
    EXPECT_NEAR(Boss()->transform()->position().y, 18.0f, 1e-4f);

    w.waves->StartWave();  // the tutorial's last step
    w.waves->StartWave();  // a second call adds no second tick
    EXPECT_EQ(w.waves->currAnnouncement(), "The Reeve: \n Welcome");
    EXPECT_EQ(w.gameManager->AudioSource_BGM->clip, music.get());
    w.RunSeconds(1.05f);
    // Two running ticks would have brought the clock to 2 here.
    EXPECT_FLOAT_EQ(w.waves->currElapsedTime, 1.0f);
    EXPECT_EQ(w.Alive("peasant"), 3);
    w.RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(w.waves->currElapsedTime, 2.0f);
    EXPECT_TRUE(w.waves->isBossMoving);
}

TEST_F(WaveManagerTest, StoppingEndsTheTickAndResetsTheTimeline) {
    w.SetBattles({{&Quiet(reeve, 2)}});
    w.Init();
    w.RunSeconds(3.05f);
    EXPECT_FLOAT_EQ(w.waves->currElapsedTime, 3.0f);
    w.waves->StopWaveManager();
    EXPECT_FALSE(w.waves->isWaveInit);
    EXPECT_FLOAT_EQ(w.waves->currElapsedTime, 0.0f);
    EXPECT_FLOAT_EQ(w.waves->currHealthThreshold, 0.0f);
    EXPECT_FALSE(w.announcement->gameObject()->activeSelf());
    // Time goes on after the stop, because a tick still alive would show only now.
    w.RunSeconds(3.0f);
    EXPECT_FLOAT_EQ(w.waves->currElapsedTime, 0.0f);
}

TEST_F(WaveManagerTest, AnAnnouncementFadesInHoldsAndFadesOut) {
    // Fading takes about a second each way, so with this hold the text is full from 1.0 s to 3.5 s
    // and gone at about 4.5 s. The samples fall at 0.5, 1.1, 3.6 and 4.7 s, one in each phase and
    // one after the end.
    w.waves->AnnouncementShowDuration = 2.5f;
    w.waves->ShowAnnouncement("The Watch is coming");
    EXPECT_TRUE(w.announcement->gameObject()->activeSelf());
    EXPECT_EQ(w.announcement->text, "The Watch is coming");
    w.RunSeconds(0.5f);
    EXPECT_NEAR(w.announcement->color.a, 0.5f, 0.05f);
    w.RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(w.announcement->color.a, 1.0f);
    w.RunSeconds(2.5f);
    EXPECT_LT(w.announcement->color.a, 1.0f);
    w.RunSeconds(1.1f);
    EXPECT_FLOAT_EQ(w.announcement->color.a, 0.0f);
    EXPECT_FALSE(w.announcement->gameObject()->activeSelf());
    // A new one replaces the text on screen at once.
    w.waves->ShowAnnouncement("First");
    w.RunSeconds(0.3f);
    w.waves->ShowAnnouncement("Second");
    EXPECT_EQ(w.announcement->text, "Second");
}

TEST_F(WaveManagerTest, TheBossDeathDuringABattleHandsOverToTheSequence) {
    // The template is made in w.library while the search below goes through w.world, so the one
    // sequence found is the spawned copy.
    engine::GameObject* proto = w.library.CreateGameObject("boss_death");
    proto->AddComponent<game::BossDeath>();
    w.waves->BossDeathTemplate = proto;
    w.SetBattles({{&Quiet(reeve, 1)}});
    w.Init();
    Unit* boss = Boss();
    // Moved off its spawn point so that the sequence's x of 3 can only come from where the boss
    // died.
    boss->transform()->SetPosition({3, 17, 0});
    HitBoss(5000);
    EXPECT_EQ(w.waves->GetBoss(), nullptr);
    EXPECT_TRUE(w.blocker->activeSelf());
    std::vector<game::BossDeath*> sequences = w.world.scene().FindObjectsOfType<game::BossDeath>();
    ASSERT_EQ(sequences.size(), 1u);
    EXPECT_NEAR(sequences[0]->transform()->position().x, 3.0f, 1e-4f);
    w.waves->EnableBossMovement();  // nothing left to release
    EXPECT_FALSE(w.waves->isBossMoving);
    w.waves->StopWaveManager();
    EXPECT_FALSE(w.blocker->activeSelf());
}

TEST_F(WaveManagerTest, TheBossDeathOutsideABattleSpawnsNoSequence) {
    engine::GameObject* proto = w.library.CreateGameObject("boss_death");
    proto->AddComponent<game::BossDeath>();
    w.waves->BossDeathTemplate = proto;
    w.SetBattles({{&Quiet(reeve, 1)}});
    w.Init();
    w.gameManager->SetGameState(GameState::GameEndLose);  // the battle was lost first
    w.gameManager->SetGameState(GameState::TitleScreen);
    // The boss is gone with the battle's objects; one made outside a battle dies quietly too.
    w.waves->SpawnBoss();
    ASSERT_NE(Boss(), nullptr);
    HitBoss(5000);
    EXPECT_TRUE(w.world.scene().FindObjectsOfType<game::BossDeath>(true).empty());
    EXPECT_FALSE(w.blocker->activeSelf());
}

TEST_F(WaveManagerTest, ABattleWithoutDataIsSaidAndLeavesTheFieldEmpty) {
    w.Init();
    EXPECT_TRUE(w.world.log().Contains("WaveManager has no EnemyBattleData"));
    EXPECT_FALSE(w.waves->isWaveInit);
    // Now level 0 exists but offers no alternative, whereas the first Init had no levels at all;
    // each case has its own log message.
    w.SetBattles({{}});
    w.Init();
    EXPECT_TRUE(w.world.log().Contains("wanted level 0 has no battle"));
    EXPECT_EQ(Boss(), nullptr);
}

}  // namespace
