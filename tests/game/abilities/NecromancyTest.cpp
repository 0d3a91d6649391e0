/*
 * Checks units that raise skeletons: how a retinue starts, refills and loses members, what it
 * costs in health, and how its cap depends on the summoner's maximum health. A test puts a retinue
 * component on the template of a new type, spawns the summoner and compares the retinue's own
 * count with the living skeletons in the scene. Fallen and deactivated units return from the pool
 * as the same objects, so some tests make sure that a count follows only the minions of the
 * summoner's present life. The last one lets a type summon itself and checks that the spawning
 * ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/abilities/ModifyNecromancyByMaxHealth.h"
#include "game/abilities/Necromancy.h"
#include "game/abilities/Necromancy_CostHealth.h"
#include "game/abilities/Necromancy_v2.h"
#include "tests/game/support/CombatWorld.h"

using namespace combattest;
using game::DamageTypes;
using game::Unit;

namespace {

struct NecromancyTest : ::testing::Test {
    CombatWorld cw;
    game::SO_Unit& skeleton = cw.Type("skeleton", game::kPlayerLayer, AttackKind::None, false);

    // A standing summoner type whose template carries the retinue component R.
    template <class R>
    R* Summoner(const std::string& key, int maxMinion, int start, float interval = 100) {
        game::SO_Unit& type = cw.Type(key, game::kPlayerLayer, AttackKind::None, false);
        type.Health = 50;
        auto* r = CombatWorld::TemplateOf(type).gameObject()->AddComponent<R>();
        r->MinionToSummon = &skeleton;
        r->MaxMinion = maxMinion;
        r->StartMinionAmount = start;
        r->SummonInterval = interval;
        r->SpawnRadiusOffset = 1;
        return r;
    }
    // Finds the type whose template holds this component. The component of a spawned unit belongs
    // to another object and ends in the throw.
    game::SO_Unit& TypeOf(const game::NecromancyRetinue* r) {
        for (game::SO_Unit& t : cw.types) {
            if (t.UnitTemplate != nullptr && t.UnitTemplate->gameObject() == r->gameObject()) return t;
        }
        throw std::logic_error("no such summoner");
    }
    // The retinue on a spawned summoner.
    static game::NecromancyRetinue& On(Unit* u) { return *u->GetComponent<game::NecromancyRetinue>(); }
    std::vector<Unit*> Skeletons() {
        std::vector<Unit*> out;
        for (Unit* u : cw.world.scene().FindObjectsOfType<Unit>()) {
            // The fallen and other types are left out, so the size can be compared with a
            // retinue's count.
            if (u->UnitData == &skeleton && u->IsUnitAlive()) out.push_back(u);
        }
        return out;
    }
    static void Kill(Unit* u) { u->Health->Damage(nullptr, 1e6f, DamageTypes::True); }
};

TEST_F(NecromancyTest, ARetinueStartsAtMostFullTopsUpOneAtATimeAndATestOfTheCapComesFirst) {
    auto* priest = Summoner<game::Necromancy>("priest", 6, 10, 0.5f);
    Unit* p = cw.Spawn(TypeOf(priest), {2, 3});
    EXPECT_EQ(On(p).minionCount, 6);  // 10 asked, lowered to the cap when created
    EXPECT_EQ(Skeletons().size(), 6u);
    for (Unit* s : Skeletons()) {
        EXPECT_LE(std::abs(s->position2D().x - 2), 1.0f);
        EXPECT_LE(std::abs(s->position2D().y - 3), 1.0f);
        EXPECT_EQ(s->raisedBy, &TypeOf(priest));
    }
    // Two intervals of 0.5 s go by.
    cw.Run(1.0f);
    EXPECT_EQ(On(p).minionCount, 6);  // full: the tick raises nobody

    // The cap is tested once, before the whole raise.
    Kill(Skeletons()[0]);
    EXPECT_EQ(On(p).minionCount, 5);
    // At 5 of 6 the test passes and all three come, which makes 8. At 8 the next call is refused
    // as a whole.
    On(p).RaiseMinion(3);
    EXPECT_EQ(On(p).minionCount, 8);
    On(p).RaiseMinion(3);
    EXPECT_EQ(On(p).minionCount, 8);

    // All fallen: back to none, then one per interval up to the cap.
    for (Unit* s : Skeletons()) Kill(s);
    EXPECT_EQ(On(p).minionCount, 0);
    EXPECT_TRUE(On(p).myMinions.empty());
    cw.Run(0.5f);
    EXPECT_EQ(On(p).minionCount, 1);
    cw.Run(1.0f);
    EXPECT_EQ(On(p).minionCount, 3);
    // Ten more intervals pass, but only three raises are left before the cap.
    cw.Run(5.0f);
    EXPECT_EQ(On(p).minionCount, 6);
    EXPECT_EQ(Skeletons().size(), 6u);
}

TEST_F(NecromancyTest, OnlyTheSecondKindRaisesWhileTheGameStrugglesBelowTwelveFramesASecond) {
    struct Case {
        const char* name;
        game::NecromancyRetinue* retinue;
        int raisedSlowly;
    };
    const std::vector<Case> cases = {
        {"Necromancy", Summoner<game::Necromancy>("smooth", 6, 0, 0.2f), 0},
        {"Necromancy_v2", Summoner<game::Necromancy_v2>("always", 6, 0, 0.2f), 3},
    };
    for (const Case& c : cases) {
        Unit* u = cw.Spawn(TypeOf(c.retinue), {0, 0});
        // Each frame is longer than the interval of 0.2 s, so a raise is due in every one: the
        // second kind makes 3, the first none.
        for (int i = 0; i < 3; ++i) cw.world.Frame(0.25);  // four frames a second
        EXPECT_EQ(On(u).minionCount, c.raisedSlowly) << c.name;
        cw.Run(0.5f);  // smooth again
        EXPECT_GT(On(u).minionCount, c.raisedSlowly) << c.name;
        u->gameObject()->SetActive(false);
        // The minions outlive their summoner and would otherwise still stand there in the next
        // case.
        for (Unit* s : Skeletons()) s->gameObject()->SetActive(false);
    }
}

TEST_F(NecromancyTest, ASummonerLeavingTheFieldLeavesItsRetinueFightingAndCountedByNobody) {
    auto* priest = Summoner<game::Necromancy>("priest", 3, 3);
    Unit* p = cw.Spawn(TypeOf(priest), {0, 0});
    // Kept for the end of the test, when these minions fall long after their summoner's first
    // life.
    std::vector<Unit*> first = Skeletons();
    ASSERT_EQ(first.size(), 3u);
    Kill(p);
    EXPECT_EQ(Skeletons().size(), 3u);
    // The pooled summoner comes back with a retinue of its own.
    Unit* again = cw.Spawn(TypeOf(priest), {0, 0});
    ASSERT_EQ(again, p);
    EXPECT_EQ(On(again).minionCount, 3);
    // A minion whose pooled object comes back for another summoner is no longer the first's.
    Unit* mine = On(again).myMinions.front().get();
    // No death is reported this way, so the first retinue goes on counting it, and its number
    // stays at 3 below.
    mine->gameObject()->SetActive(false);  // pooled without dying
    Unit* other = cw.Spawn(TypeOf(Summoner<game::Necromancy>("other", 1, 1)), {5, 5});
    // Makes sure that the pool really gave the same object to the other summoner; without that the
    // next checks would prove nothing.
    ASSERT_EQ(On(other).myMinions.front().get(), mine);
    // One fall, and only the present owner's count may drop, from 1 to 0.
    Kill(mine);
    EXPECT_EQ(On(again).minionCount, 3);
    EXPECT_EQ(On(other).minionCount, 0);
    // Nor are the deaths of the retinue it had before.
    for (Unit* s : first) Kill(s);
    EXPECT_EQ(On(again).minionCount, 3);
}

TEST_F(NecromancyTest, PayingHealthRaisesOneMinionPerAttackOnlyWhenTheHealthIsThere) {
    struct Case {
        float hp;
        size_t raised;
        float hpAfter;
        bool alive;
    };
    int n = 0;
    // With a price of 10, health of 9 buys nothing and is not touched, 10 buys a minion with the
    // last of it, and 30 leaves 20.
    for (const Case& c : std::vector<Case>{{9, 0, 9, true}, {10, 1, 0, false}, {30, 1, 20, true}}) {
        game::SO_Unit& type = cw.Type("lich" + std::to_string(n++), game::kPlayerLayer, AttackKind::Instant, false);
        type.Health = 100;
        auto* cost = CombatWorld::TemplateOf(type).gameObject()->AddComponent<game::Necromancy_CostHealth>();
        cost->MinionToSummon = &skeleton;
        cost->HealthCostPerSummon = 10;
        Unit* lich = cw.Spawn(type, {0, 0});
        Unit* foe = cw.Spawn(cw.Type("foe" + std::to_string(n), game::kEnemyLayer, AttackKind::None, false), {0, 1});
        // Set directly, so the maximum stays at 100 and no damage event is raised.
        lich->Health->hp = c.hp;
        lich->AttackStyle->Attack(foe);
        EXPECT_EQ(Skeletons().size(), c.raised) << c.hp;
        EXPECT_FLOAT_EQ(lich->Health->GetHP(), c.hpAfter) << c.hp;
        EXPECT_EQ(lich->Health->GetIsAlive(), c.alive) << c.hp;  // a price of all its health kills it
        for (Unit* s : Skeletons()) {
            EXPECT_EQ(s->raisedBy, &type);
            s->gameObject()->SetActive(false);
        }
        for (Unit* u : {lich, foe}) u->gameObject()->SetActive(false);
    }
}

TEST_F(NecromancyTest, ARetinueGrowsWithMaximumHealthButNotTheSecondKinds) {
    struct Case {
        float health;
        bool secondKind;
        int maxMinion;
    };
    int n = 0;
    // The new cap replaces the 6 and counts whole thresholds: 45 / 10 gives 4, times 2 is 8, and
    // 100 gives 20. At 5 there is no whole threshold and the cap stays at 1 rather than 0. The
    // second kind keeps its 6.
    for (const Case& c : std::vector<Case>{{45, false, 8}, {5, false, 1}, {100, false, 20}, {45, true, 6}}) {
        std::string key = "summoner" + std::to_string(n++);
        // The two branches yield different pointer types, so one is cast to the common base.
        game::NecromancyRetinue* r = c.secondKind
                                        ? static_cast<game::NecromancyRetinue*>(Summoner<game::Necromancy_v2>(key, 6, 0))
                                        : Summoner<game::Necromancy>(key, 6, 0);
        auto* modify = r->gameObject()->AddComponent<game::ModifyNecromancyByMaxHealth>();
        modify->HealthThreshold = 10;
        modify->MaxMinionIncreaseAmount = 2;
        // Changed on the type before the spawn, as the cap is worked out from the unit's maximum
        // health.
        TypeOf(r).Health = c.health;
        Unit* u = cw.Spawn(TypeOf(r), {0, 0});
        EXPECT_EQ(On(u).MaxMinion, c.maxMinion) << c.health;
        u->gameObject()->SetActive(false);
    }
    // A threshold near nothing keeps the cap to what one spawn may bring.
    auto* r = Summoner<game::Necromancy>("huge", 6, 0);
    auto* modify = r->gameObject()->AddComponent<game::ModifyNecromancyByMaxHealth>();
    // 50 / 1e-6 * 1000 is about 5e10, more than a 32-bit int can hold, so the cap has to be
    // limited before it is stored as one.
    modify->HealthThreshold = 1e-6f;
    modify->MaxMinionIncreaseAmount = 1000;
    EXPECT_EQ(On(cw.Spawn(TypeOf(r), {0, 0})).MaxMinion, game::ObjectFactory::kMaxUnitsPerSpawn);
}

TEST_F(NecromancyTest, AKindThatRaisesItsOwnKindAsItAppearsStopsAtTheNestingCap) {
    auto* self = Summoner<game::Necromancy>("hydra", 2, 2);
    // The type is its own minion, so each spawn brings two more within itself, and only the
    // nesting cap ends this.
    self->MinionToSummon = &TypeOf(self);
    Unit* first = cw.Spawn(TypeOf(self), {0, 0});
    ASSERT_NE(first, nullptr);
    int hydras = 0;
    for (Unit* u : cw.world.scene().FindObjectsOfType<Unit>()) hydras += u->UnitData == &TypeOf(self) ? 1 : 0;
    // Two at each level below the top one, down to the cap: finite, and said once.
    EXPECT_EQ(hydras, (1 << game::ObjectFactory::kMaxNestedSpawns) - 1);
    int warnings = 0;
    for (const auto& m : cw.world.log().messages()) warnings += m.text.find("deep") != std::string::npos ? 1 : 0;
    // Many spawns are refused at the lowest level, yet the log must carry a single message.
    EXPECT_EQ(warnings, 1);
}

}  // namespace
