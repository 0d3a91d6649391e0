/*
 * Spawns enemy units with hand-set positions, health, armour and priority around one searcher
 * object, then asks targeting components on that searcher which unit they choose. Candidates go
 * into a Field, Pick attaches a strategy and turns its answer into a name, and the tests compare
 * names. The searcher is not moved, and the distances are counted from the origin. The order of a
 * candidate list matters, because it is the spawn order and settles ties.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/behaviors/TargetBehavior_Condition_MinDistance.h"
#include "game/behaviors/TargetBehavior_Furthest.h"
#include "game/behaviors/TargetBehavior_HighestArmor.h"
#include "game/behaviors/TargetBehavior_HighestHealth.h"
#include "game/behaviors/TargetBehavior_HighestMaxHealth.h"
#include "game/behaviors/TargetBehavior_HighestPriority.h"
#include "game/behaviors/TargetBehavior_LowestArmor.h"
#include "game/behaviors/TargetBehavior_LowestHealth.h"
#include "game/behaviors/TargetBehavior_LowestMaxHealth.h"
#include "game/behaviors/TargetBehavior_LowestPriority.h"
#include "game/behaviors/TargetBehavior_Random.h"
#include "tests/game/support/CombatWorld.h"

using namespace combattest;
using game::DamageTypes;
using game::TargetBehavior;
using game::Unit;

namespace {

// The candidates: where they stand, their health left, armour and their type's priority.
struct Candidate {
    std::string name;
    engine::Vector2 at;
    float hp, armor;
    int priority;
};

// Priority is a field of the unit type, not of the unit, so each candidate gets a type of its own
// under its name; sharing one type would leave them with the last priority written.
struct Field {
    CombatWorld cw;
    engine::GameObject* searcher = cw.world.CreateGameObject("Searcher");
    std::map<std::string, Unit*> units;

    explicit Field(const std::vector<Candidate>& candidates) {
        for (const Candidate& c : candidates) {
            game::SO_Unit& t = cw.Type(c.name, game::kEnemyLayer, AttackKind::None, false);
            t.Health = 100;
            t.Priority = c.priority;
            Unit* u = cw.Spawn(t, c.at);
            u->gameObject()->SetName(c.name);
            u->Health->armor = c.armor;
            u->Health->hp = c.hp;
            units[c.name] = u;
        }
    }
    // Adds strategy B for a single question and destroys it afterwards, so strategies don't pile
    // up on the shared searcher. A null result becomes the text none, so a candidate must not
    // carry that name.
    template <class B>
    std::string Pick(float range = 10) {
        auto* b = searcher->AddComponent<B>();
        Unit* u = b->GetTarget(range, engine::LayerMask::Of({game::kEnemyLayer}));
        engine::Destroy(b);
        return u == nullptr ? "none" : u->gameObject()->name();
    }
};

// a: near, weak, unarmoured, unimportant; b: farthest, healthy, armoured; c and d tie with b on
// the keys where the first one found must win.
const std::vector<Candidate> kField = {
    {"a", {1, 0}, 10, 0, 0},
    {"b", {0, 5}, 90, 4, 3},
    {"c", {-5, 0}, 90, 4, 3},
    {"d", {0, -2}, 50, 2, 1},
};

TEST(TargetBehaviors, EachStrategyKeepsItsKeyAndTiesGoToTheFirstFound) {
    Field f(kField);
    struct Case {
        const char* strategy;
        std::function<std::string(Field&)> pick;
        const char* want;
    };
    // b and c share distance 5, health 90, armour 4 and priority 3, and b is spawned first, so it
    // must win. The shortest distance and the lowest keys belong to a alone.
    const std::vector<Case> cases = {
        {"Nearest", [](Field& x) { return x.Pick<game::TargetBehavior_Nearest>(); }, "a"},
        {"Furthest (b and c tie at 5)", [](Field& x) { return x.Pick<game::TargetBehavior_Furthest>(); }, "b"},
        {"HighestHealth", [](Field& x) { return x.Pick<game::TargetBehavior_HighestHealth>(); }, "b"},
        {"HighestMaxHealth", [](Field& x) { return x.Pick<game::TargetBehavior_HighestMaxHealth>(); }, "b"},
        {"HighestArmor", [](Field& x) { return x.Pick<game::TargetBehavior_HighestArmor>(); }, "b"},
        {"HighestPriority", [](Field& x) { return x.Pick<game::TargetBehavior_HighestPriority>(); }, "b"},
        {"LowestHealth", [](Field& x) { return x.Pick<game::TargetBehavior_LowestHealth>(); }, "a"},
        {"LowestMaxHealth", [](Field& x) { return x.Pick<game::TargetBehavior_LowestMaxHealth>(); }, "a"},
        {"LowestArmor", [](Field& x) { return x.Pick<game::TargetBehavior_LowestArmor>(); }, "a"},
        {"LowestPriority", [](Field& x) { return x.Pick<game::TargetBehavior_LowestPriority>(); }, "a"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.pick(f), c.want) << c.strategy;
}

TEST(TargetBehaviors, NobodyInRangeGivesNoTargetForEveryStrategy) {
    // (20, 20) is about 28.3 from the origin, well outside Pick's default range of 10.
    Field f({{"far", {20, 20}, 10, 0, 0}});
    EXPECT_EQ(f.Pick<game::TargetBehavior_Nearest>(), "none");
    EXPECT_EQ(f.Pick<game::TargetBehavior_Furthest>(), "none");
    EXPECT_EQ(f.Pick<game::TargetBehavior_HighestArmor>(), "none");
    EXPECT_EQ(f.Pick<game::TargetBehavior_LowestPriority>(), "none");
    EXPECT_EQ(f.Pick<game::TargetBehavior_Random>(), "none");
}

TEST(TargetBehaviors, StartingBestsDecideWhatZeroKeysGive) {
    // With all armour at 0, "strictly larger than 0" keeps nobody; a lone find is returned as is.
    {
        Field many({{"a", {1, 0}, 10, 0, 0}, {"b", {2, 0}, 10, 0, 0}});
        EXPECT_EQ(many.Pick<game::TargetBehavior_HighestArmor>(), "none");
        // a's 0 beats the start of -1, then b's 0 is not larger than a's 0, so a stays.
        EXPECT_EQ(many.Pick<game::TargetBehavior_HighestPriority>(), "a");  // starts at -1
    }
    Field one({{"a", {1, 0}, 10, 0, 0}});
    EXPECT_EQ(one.Pick<game::TargetBehavior_HighestArmor>(), "a");
}

TEST(TargetBehaviors, OnlyNearestSkipsUnitsThatAreReviving) {
    Field f({{"a", {1, 0}, 10, 0, 0}, {"b", {3, 0}, 90, 0, 0}});
    // a is nearer (1 against 3) and weaker (10 against 90), so both strategies would name it if
    // the state didn't count.
    f.units["a"]->SetState(Unit::UnitState::Reviving);
    EXPECT_EQ(f.Pick<game::TargetBehavior_Nearest>(), "b");
    EXPECT_EQ(f.Pick<game::TargetBehavior_LowestHealth>(), "a");
}

TEST(TargetBehaviors, NearestMeasuresFromItselfNotFromTheSearchCentre) {
    Field f({{"a", {1, 0}, 10, 0, 0}, {"b", {4, 0}, 10, 0, 0}});
    auto* b = f.searcher->AddComponent<game::TargetBehavior_Nearest>();
    // Both units lie inside the circle around (5, 0): a at 4, b at 1. Measured from that centre b
    // would win; measured from the searcher a wins, 1 against 4. The radius must stay above 4 or a
    // drops out of the search.
    Unit* u = b->GetTarget(engine::Vector2{5, 0}, 4.5f, engine::LayerMask::Of({game::kEnemyLayer}));
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->gameObject()->name(), "a");
}

TEST(TargetBehaviors, RandomCanPickEveryUnitFound) {
    Field f({{"a", {1, 0}, 10, 0, 0}, {"b", {2, 0}, 10, 0, 0}, {"c", {3, 0}, 10, 0, 0}});
    std::set<std::string> seen;
    // With equal odds, the chance that 200 draws miss one of three units is about 3 × (2/3)^200,
    // which is practically nothing.
    for (int i = 0; i < 200; ++i) seen.insert(f.Pick<game::TargetBehavior_Random>());
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

TEST(TargetBehaviors, MinDistanceChoosesTheCloseStrategyOnlyWhenSomethingIsClose) {
    Field f({{"a", {2, 0}, 10, 0, 0}, {"vip", {0, 6}, 10, 0, 9}});
    auto* cond = f.searcher->AddComponent<game::TargetBehavior_Condition_MinDistance>();
    cond->A = f.searcher->AddComponent<game::TargetBehavior_Nearest>();
    cond->B = f.searcher->AddComponent<game::TargetBehavior_HighestPriority>();
    const engine::LayerMask enemies = engine::LayerMask::Of({game::kEnemyLayer});
    // The nearest unit, a, stands at 2, so a check of 1 finds nobody close and B picks vip for its
    // priority of 9. At 2 the distance already counts as close, and A decides.
    cond->MinDistanceCheck = 1;
    EXPECT_EQ(cond->GetTarget(10, enemies)->gameObject()->name(), "vip");
    cond->MinDistanceCheck = 2;
    EXPECT_EQ(cond->GetTarget(10, enemies)->gameObject()->name(), "a");
    // With something close and no A, the answer is null; B is not used as a substitute.
    cond->A = nullptr;
    EXPECT_EQ(cond->GetTarget(10, enemies), nullptr);
}

}  // namespace
