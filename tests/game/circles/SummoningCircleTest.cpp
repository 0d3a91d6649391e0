// Summoning circles: the stats they roll (band by level, rounding, bonuses, floors and caps),
// their summon timer, and how they judge and fix their place on the board.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Animator.h"
#include "game/circles/CircleManager.h"
#include "game/circles/SummoningCircle.h"
#include "game/flow/GameManager.h"
#include "game/mutation/MutationManager.h"
#include "game/mutation/SO_Mutation.h"
#include "game/necromancer/Player.h"
#include "game/necromancer/SO_Player.h"
#include "game/progression/SO_MinionUpgrade.h"
#include "game/units/Unit.h"
#include "tests/game/support/EconomyWorld.h"
#include "tests/support/ShippedContent.h"

using economytest::Band;
using economytest::EconomyWorld;
using game::CircleBonuses;
using game::PlacementType;
using game::SummoningCircle;

namespace {

// e must be declared first: player refers to an object inside it, and members are built in order.
// summons counts units raised, not summon events.
struct CircleFixture : ::testing::Test {
    EconomyWorld e;
    game::Player& player = *e.g.player;
    int summons = 0;

    void SetUp() override {
        e.StartBattle();
        player.essence = 1000.0f;
        player.OnSummon.AddListener([this](const std::vector<game::Unit*>& units) { summons += static_cast<int>(units.size()); });
    }
    // A circle bought, put on a free spot and left there (edit mode over, the game running).
    SummoningCircle* Placed(engine::Vector2 at) {
        // Buying opens edit mode, which pauses the game, so the exit at the end is needed for the
        // circle's timer to run.
        SummoningCircle* c = e.Buy();
        EconomyWorld::DragTo(*c, at);
        player.ExitEditMode();
        return c;
    }
};

}  // namespace

TEST(CircleRolls, TheBandFollowsTheLevelAndTheLastServesEveryLevelBeyond) {
    game::SO_SummoningCircle three;
    three.StatsLeveledList = {Band(3), Band(3), Band(3)};
    game::SO_SummoningCircle two;
    two.StatsLeveledList = {Band(3), Band(3)};
    // A band spans ten levels, so the index is level / 10 capped at the last band: 25 gives 2
    // here, and 200 gives 20, cut to 2. With two bands the same 25 gives 1.
    const std::pair<int, int> threeBands[] = {{0, 0}, {9, 0}, {10, 1}, {19, 1}, {25, 2}, {200, 2}};
    for (const auto& [level, band] : threeBands) EXPECT_EQ(three.LeveledIndex(level), band) << level;
    EXPECT_EQ(two.LeveledIndex(25), 1);
    EXPECT_EQ(game::SO_SummoningCircle{}.LeveledIndex(25), 0);
}

TEST(CircleRolls, IntervalAndIncomeBoundsAreRoundedHalfToEvenBeforeTheDraw) {
    // The fixed seed makes the run repeatable, and 400 draws are plenty for each of three whole
    // values to turn up.
    engine::Random random(5);
    game::CircleStats band = Band(3);
    band.minSummonInterval = 2.5f;  // rounds to 2
    band.maxSummonInterval = 3.5f;  // rounds to 4
    band.minEssenceGeneration = 0.5f;  // rounds to 0, then the floor of 1
    band.maxEssenceGeneration = 1.5f;  // rounds to 2
    std::set<float> intervals, incomes;
    for (int i = 0; i < 400; ++i) {
        game::RolledCircleStats s = SummoningCircle::RollStats(band, CircleBonuses{}, 0, random);
        intervals.insert(s.summonInterval);
        incomes.insert(s.xpGeneration);
    }
    // Rounding halves up would turn 2.5 into 3 and leave no 2 in the set. Both bounds can be
    // drawn: 2 and 4 appear beside 3.
    EXPECT_EQ(intervals, (std::set<float>{2, 3, 4}));
    EXPECT_EQ(incomes, (std::set<float>{1, 2}));
}

TEST(CircleRolls, BonusesFloorsAndCapsShapeTheRoll) {
    struct Case {
        const char* what;
        game::CircleStats band;
        CircleBonuses bonuses;
        int level;
        game::RolledCircleStats want;
    };
    CircleBonuses halfTime;
    halfTime.summonTime = 0.5f;
    CircleBonuses big;
    big.summonAmount = 1.5f;
    big.essence = 1.5f;
    big.size = 0.5f;
    big.evolutionChance = 0.4f;
    // The expected values are interval, amount, essence, evolution chance and size. In the last
    // case 3 × 1.5 = 4.5 comes out as 4 for both amount and essence, 1.0 + 0.4 is capped at 1, and
    // 1.2 reduced by the size bonus is lifted to 0.8.
    const Case cases[] = {
        {"half the interval of 1 is still 1", Band(1), halfTime, 0, {1, 1, 1, 0.0f, 1.0f}},
        {"half of 5 is floored to 2", Band(5), halfTime, 0, {2, 1, 1, 0.0f, 1.0f}},
        {"a chance below 0.01 stays below level 10", Band(4, 1, 1, 0.004f), {}, 9, {4, 1, 1, 0.004f, 1.0f}},
        {"and becomes 0.01 from level 10", Band(4, 1, 1, 0.004f), {}, 10, {4, 1, 1, 0.01f, 1.0f}},
        {"a roll plus bonus of 1.4 becomes 1; sizes never go below 0.8", Band(4, 3, 3, 1.0f, 1.2f), big, 0,
         {4, 4, 4, 1.0f, 0.8f}},
    };
    for (const Case& c : cases) {
        engine::Random random(1);
        game::RolledCircleStats s = SummoningCircle::RollStats(c.band, c.bonuses, c.level, random);
        EXPECT_EQ(s.summonInterval, c.want.summonInterval) << c.what;
        EXPECT_EQ(s.summonAmount, c.want.summonAmount) << c.what;
        EXPECT_EQ(s.xpGeneration, c.want.xpGeneration) << c.what;
        EXPECT_FLOAT_EQ(s.evolutionChance, c.want.evolutionChance) << c.what;
        EXPECT_FLOAT_EQ(s.circleSize, c.want.circleSize) << c.what;
    }
}

TEST_F(CircleFixture, BonusesSumAndReachOnlyCirclesMadeAfterThem) {
    // Essence bonuses add up on a base of 1: 1 + 0.25 + 0.25 = 1.5. The zero is dropped and leaves
    // no entry in the list.
    e.circles->AddEssence(0.25f);
    e.circles->AddEssence(0.0f);
    e.circles->AddEssence(0.25f);
    EXPECT_EQ(e.circles->bonusEssence(), 1.5f);
    EXPECT_EQ(e.circles->bonusEssenceList, (std::vector<float>{0.25f, 0.25f}));
    e.circles->AddEvolutionChance(0.1f);
    e.circles->AddEvolutionChance(0.05f);
    EXPECT_FLOAT_EQ(e.circles->bonusEvolutionChance(), 0.15f);

    e.zombieCircle().StatsLeveledList = {Band(3, 1, 2)};
    SummoningCircle* before = Placed({-6, -15});
    EXPECT_EQ(before->xpGeneration(), 3.0f);  // 2 × 1.5
    // The factor is now 2, so a new circle gets 2 × 2 = 4. The old one keeps the 3 it rolled when
    // it was made.
    e.circles->AddEssence(0.5f);
    SummoningCircle* after = Placed({0, -15});
    EXPECT_EQ(before->xpGeneration(), 3.0f);
    EXPECT_EQ(after->xpGeneration(), 4.0f);

    e.g.gm->SetGameState(game::GameState::GameEndLose);
    e.g.gm->SetGameState(game::GameState::TitleScreen);
    e.StartBattle();  // the next battle starts with no bonus
    EXPECT_EQ(e.circles->bonusEssence(), 1.0f);
    EXPECT_TRUE(e.circles->bonusEssenceList.empty());
    EXPECT_EQ(e.circles->bonusEvolutionChance(), 0.0f);
}

TEST_F(CircleFixture, TheFirstSummonComesOneIntervalOfUnpausedTimeAfterCreation) {
    SummoningCircle* c = e.Buy();  // interval 3; edit mode pauses the game
    // Five seconds would be enough for a summon at interval 3, so the untouched timer shows that
    // paused time isn't counted.
    e.g.RunSeconds(5.0);
    EXPECT_EQ(summons, 0);
    EXPECT_EQ(c->summonTimer, 3.0f);
    EconomyWorld::DragTo(*c, {0, -15});
    player.ExitEditMode();
    // 2.9 stays just short of the interval and 3.1 is just past it; the next 3.0 end at 6.1, just
    // past the second summon at 6.
    e.g.RunSeconds(2.9);
    EXPECT_EQ(summons, 0);
    e.g.RunSeconds(0.2);
    EXPECT_EQ(summons, 1);
    e.g.RunSeconds(3.0);
    EXPECT_EQ(summons, 2);
}

TEST_F(CircleFixture, ASummonAtALowFrameRateRaisesNothingButStillResetsTheTimer) {
    SummoningCircle* c = Placed({0, -15});
    // The exact comparison works because the timer drops in whole seconds. Fifty frames a second
    // keep the rate healthy on the way, and the limit of 300 frames, 6 seconds, stops the loop if
    // the value is not met.
    for (int i = 0; i < 300 && c->summonTimer != 1.0f; ++i) e.g.Frame(0.02);
    ASSERT_EQ(c->summonTimer, 1.0f);
    // Ten frames a second while the last second runs out.
    for (int i = 0; i < 20 && c->summonTimer == 1.0f; ++i) e.g.Frame(0.1);
    EXPECT_EQ(summons, 0);
    // The timer starts over at the full interval, so the skipped summon is lost rather than made
    // up for later.
    EXPECT_EQ(c->summonTimer, 3.0f);
    EXPECT_EQ(e.status->text, "<color=red>LOW FPS!</color> Summons will stop temporarily!");
}

TEST_F(CircleFixture, APlaceIsValidOnTheBoardInvalidOverItsSidesAndForSaleOnceTheTopRimLeavesIt) {
    e.zombieCircle().StatsLeveledList = {Band(3, 1, 1, 0.0f, 1.0f)};  // rim probes 1.5 from the centre
    SummoningCircle* c = e.Buy();
    struct Case {
        engine::Vector2 at;
        PlacementType want;
    };
    // The rim reaches 1.5 out from the centre, and the board spans x from -10 to 10 and y from -19
    // to -9. So 8.4 + 1.5 = 9.9 is inside and 8.6 + 1.5 = 10.1 outside; at the top -10.6 + 1.5 =
    // -9.1 is inside, while -10.4 + 1.5 = -8.9 is past the edge and means a sale.
    const Case cases[] = {
        {{0, -14}, PlacementType::Valid},     {{8.4f, -14}, PlacementType::Valid},
        {{8.6f, -14}, PlacementType::Invalid}, {{-8.6f, -14}, PlacementType::Invalid},
        {{0, -10.6f}, PlacementType::Valid},   {{0, -10.4f}, PlacementType::Sell},
        {{0, -17.4f}, PlacementType::Valid},   {{0, -17.6f}, PlacementType::Invalid},  // below the area's bottom
        {{9.5f, -9.0f}, PlacementType::Sell},  // off the side too, but the top rim decides
    };
    for (const Case& k : cases) {
        // The drag is first reported at the circle's own centre, so the grab has no offset and the
        // next call puts the centre exactly at the wanted point.
        c->OnDrag(c->position2D());
        c->OnDrag(k.at);
        c->OnDragEnd();
        EXPECT_EQ(c->GetPlacementType(), k.want) << k.at.x << ", " << k.at.y;
    }
}

TEST_F(CircleFixture, ACircleDroppedOnAnotherIsPushedOutAlongTheLineBetweenTheCentres) {
    e.zombieCircle().StatsLeveledList = {Band(3, 1, 1, 0.0f, 1.0f)};
    SummoningCircle* first = Placed({0, -15});
    SummoningCircle* second = e.Buy();
    second->OnDrag(second->position2D());
    second->OnDrag({0.5f, -15.0f});
    ASSERT_EQ(second->GetPlacementType(), PlacementType::Invalid);
    ASSERT_EQ(second->touchingObjects().size(), 1u);
    second->OnDragEnd();
    EXPECT_EQ(second->GetPlacementType(), PlacementType::Valid);
    engine::Vector2 d = second->position2D() - first->position2D();
    // Two rims of radius 1 make 2, plus the gap of 0.01. The start at x = 0.5 lies right of the
    // first circle, so the push goes right and y keeps its value.
    EXPECT_NEAR(d.magnitude(), 2.01f, 1e-4f);  // the trigger rims 0.01 apart
    EXPECT_NEAR(d.y, 0.0f, 1e-5f);
    EXPECT_GT(d.x, 0.0f);
    EXPECT_LE(second->autoAdjustCounter, SummoningCircle::autoAdjustLimit);
}

TEST_F(CircleFixture, PushesStopAfterTwentyFiveEvenWhenTheyCannotFreeTheCircle) {
    e.zombieCircle().StatsLeveledList = {Band(3, 1, 1, 0.0f, 1.0f)};
    Placed({-8.5f, -15});
    SummoningCircle* second = e.Buy();
    // Exactly on the other's centre: no direction to push in.
    second->OnDrag(second->position2D());
    second->OnDrag({-8.5f, -15});
    second->OnDragEnd();
    // The counter ends exactly at the limit, so the limit is what ends the pushing; without it, a
    // circle that can't be freed would be pushed forever.
    EXPECT_EQ(second->autoAdjustCounter, SummoningCircle::autoAdjustLimit);
    EXPECT_EQ(second->GetPlacementType(), PlacementType::Invalid);
}

TEST_F(CircleFixture, DraggingStaysInsideThePlayableAreaAndBelowTheSaleLine) {
    e.zombieCircle().StatsLeveledList = {Band(3, 1, 1, 0.0f, 1.0f)};
    SummoningCircle* c = e.Buy();
    const float top = -7.0f;
    // A circle of size 1 has radius 1. Its rim may pass the sides by 1.1, so x ends at -10.1 or
    // 10.1, but must stay 0.01 above the bottom, which gives y = -17.99. At the top it stops a
    // radius below the given line, at -8.
    EXPECT_EQ(c->ClampPosition({-40, -40}, top), engine::Vector2(-10 - 1.1f + 1, -19 + 1 + 0.01f));
    EXPECT_EQ(c->ClampPosition({40, 40}, top), engine::Vector2(10 + 1.1f - 1, top - 1));
    EXPECT_EQ(c->ClampPosition({1, -12}, top), engine::Vector2(1, -12));
}

TEST(ShippedCircles, EveryFamilyHasOneTypeWithSevenBandsThatOnlyGetBetter) {
    const engine::AssetDatabase& db = testsupport::ShippedContent();
    const auto* data = db.Get<game::SO_Player>("necromancer/player");
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->BasicSummoningCircleList.size(), 8u);  // one circle type per family, all eight
    std::set<game::BaseMinionType> families;
    // Together with the size check above, no family seen twice means that the eight types cover
    // eight different families.
    for (const game::SO_SummoningCircle* type : data->BasicSummoningCircleList) {
        ASSERT_NE(type, nullptr);
        const std::string id = type->id();
        EXPECT_TRUE(families.insert(type->CircleBaseType).second) << id << ": a second type of its family";
        ASSERT_NE(type->MinionToSummon, nullptr) << id;
        EXPECT_GE(type->MinionToSummon->FameRequirement, 0) << id;
        EXPECT_NE(type->CircleSprite, nullptr) << id;
        ASSERT_EQ(type->StatsLeveledList.size(), 7u) << id;
        for (size_t i = 1; i < 7; ++i) {
            const game::CircleStats& a = type->StatsLeveledList[i - 1];
            const game::CircleStats& b = type->StatsLeveledList[i];
            // Neighbouring bands may be equal in interval, amount and essence; of the four values
            // compared, the mutation chance alone must rise at each step.
            EXPECT_LE(b.maxSummonInterval, a.maxSummonInterval) << id << " band " << i;
            EXPECT_GE(b.minSummonAmount, a.minSummonAmount) << id << " band " << i;
            EXPECT_GE(b.minEssenceGeneration, a.minEssenceGeneration) << id << " band " << i;
            EXPECT_GT(b.maxMutationChance, a.maxMutationChance) << id << " band " << i;
        }
        const game::CircleStats& first = type->StatsLeveledList.front();
        const game::CircleStats& last = type->StatsLeveledList.back();
        // As equal neighbours pass above, the ends are compared too: a flat list would fail here.
        EXPECT_LT(last.maxSummonInterval, first.maxSummonInterval - 2.0f) << id;
        EXPECT_GT(last.maxSummonAmount, first.maxSummonAmount) << id;
    }
}

namespace {
// A unit type's three offering levels: each the same creature (its tags), each sturdier than the one
// before it.
void ExpectThreeOfferingLevels(const game::SO_Unit& unit) {
    // A failing ASSERT leaves this helper, not the test that called it, so the caller goes on to
    // its next check.
    ASSERT_EQ(unit.Upgrades.size(), 3u) << unit.Key;
    const game::SO_Unit* before = &unit;
    for (size_t i = 0; i < unit.Upgrades.size(); ++i) {
        ASSERT_NE(unit.Upgrades[i], nullptr) << unit.Key;
        const game::SO_Unit* level = unit.Upgrades[i]->LevelUpMinion;
        ASSERT_NE(level, nullptr) << unit.Key << " level " << i + 1;
        EXPECT_EQ(level->tag, unit.tag) << level->Key;
        EXPECT_EQ(level->FameRequirement, unit.FameRequirement) << level->Key;
        EXPECT_EQ(level->Key, unit.Key + "_lv" + std::to_string(i + 1));
        EXPECT_GT(level->Health, before->Health) << level->Key;
        EXPECT_GT(level->Damage, before->Damage) << level->Key;
        // Moving the yardstick up makes the chain strict: base below level 1, level 1 below level
        // 2, level 2 below level 3.
        before = level;
    }
}
}  // namespace

// Each family: its circle summons a base minion, its pool offers an evolution of it, both have
// three offering levels and stand on the offering page, and the base opens no later than its
// evolution.
TEST(ShippedCast, EveryFamilyHasItsBaseMinionEvolutionAndOfferings) {
    const engine::AssetDatabase& db = testsupport::ShippedContent();
    const auto* data = db.Get<game::SO_Player>("necromancer/player");
    const auto* mutations = db.FindTemplate<game::MutationManager>("templates/ui/mutations");
    ASSERT_NE(data, nullptr);
    ASSERT_NE(mutations, nullptr);
    const std::set<const game::SO_Unit*> offered(data->Minions.begin(), data->Minions.end());
    // Indexed by the numeric value of the family, so the order must match the enum; the names
    // serve in failure messages alone.
    const char* names[] = {"Zombie", "Skeleton", "Shade", "Cultist", "Lamia", "FireElemental", "VampireBat", "Arachne"};
    for (int32_t f = 0; f < 8; ++f) {
        const auto family = static_cast<game::BaseMinionType>(f);
        const std::string name = names[f];
        const game::SO_SummoningCircle* circle = nullptr;
        for (const game::SO_SummoningCircle* type : data->BasicSummoningCircleList) {
            if (type != nullptr && type->CircleBaseType == family) circle = type;
        }
        ASSERT_NE(circle, nullptr) << name << ": no circle type";
        const game::SO_Unit* base = circle->MinionToSummon;
        ASSERT_NE(base, nullptr) << name;
        EXPECT_FALSE(game::HasAnyTag(base->tag, game::MinionTags::Evolution)) << base->Key;
        EXPECT_TRUE(offered.count(base)) << base->Key << ": not on the offering page";
        ExpectThreeOfferingLevels(*base);
        const std::vector<const game::SO_Mutation*>& pool = mutations->EvolutionPool(family);
        ASSERT_FALSE(pool.empty()) << name << ": no evolution";
        for (const game::SO_Mutation* m : pool) {
            ASSERT_NE(m, nullptr) << name;
            EXPECT_EQ(m->MinionBaseType, family) << m->UID;
            const game::SO_Unit* evolution = m->MinionEvolution;
            ASSERT_NE(evolution, nullptr) << m->UID;
            EXPECT_TRUE(game::HasAnyTag(evolution->tag, game::MinionTags::Evolution)) << evolution->Key;
            EXPECT_GE(evolution->FameRequirement, base->FameRequirement) << evolution->Key;
            EXPECT_TRUE(offered.count(evolution)) << evolution->Key << ": not on the offering page";
            ExpectThreeOfferingLevels(*evolution);
        }
    }
}

// Every unit type walks, idles and strikes in frames of its own sheet (2 to 4 each); no two
// creatures share a sheet, except the offering levels, which are their base creature grown, and
// a boss made sturdier for one battle (units/enemy/boss_<key>_<level>), who is that boss.
TEST(ShippedCast, EveryUnitHasIdleWalkAndAttackFramesOfItsOwn) {
    const engine::AssetDatabase& db = testsupport::ShippedContent();
    std::map<const engine::SpriteSheet*, std::string> owners;
    size_t units = 0;
    for (const std::string& id : db.ids()) {
        // The database can hold other kinds of asset too; an id that isn't a unit type gives null
        // here and is passed over.
        const auto* unit = db.Get<game::SO_Unit>(id);
        if (unit == nullptr) continue;
        ++units;
        ASSERT_NE(unit->UnitTemplate, nullptr) << id;
        const auto* animator = unit->UnitTemplate->gameObject()->GetComponentInChildren<engine::Animator>(true);
        ASSERT_NE(animator, nullptr) << id;
        ASSERT_NE(animator->sheet, nullptr) << id;
        for (const char* clip : {"idle", "walk", "attack"}) {
            const engine::SpriteAnimation* a = animator->sheet->FindAnimation(clip);
            ASSERT_NE(a, nullptr) << id << " has no " << clip;
            EXPECT_GE(a->frames.size(), 2u) << id << " " << clip;
            EXPECT_LE(a->frames.size(), 4u) << id << " " << clip;
        }
        if (id.starts_with("units/player/upgrades/")) continue;
        // Cuts the id at its last underscore: units/enemy/boss_x_40 becomes units/enemy/boss_x.
        // The condition below wants the cut to be three characters, the underscore and two more
        // with a digit at the end, and the shorter id to be a unit type; otherwise the unit counts
        // as a creature of its own.
        const std::string boss = id.substr(0, id.find_last_of('_'));
        if (id.starts_with("units/enemy/boss_") && id.size() == boss.size() + 3 &&
            std::isdigit(static_cast<unsigned char>(id[id.size() - 1])) != 0 && db.Get<game::SO_Unit>(boss) != nullptr) {
            const auto* own = db.Get<game::SO_Unit>(boss)->UnitTemplate->gameObject()->GetComponentInChildren<engine::Animator>(true);
            EXPECT_EQ(own->sheet, animator->sheet) << id << " does not wear the sheet of " << boss;
            continue;
        }
        // emplace keeps the first owner of a sheet and reports fresh as false for the next, so the
        // message can name both.
        auto [at, fresh] = owners.emplace(animator->sheet, id);
        EXPECT_TRUE(fresh) << id << " wears the sheet of " << at->second;
    }
    // Without this floor an empty or half-loaded database would pass, as the loop would find
    // little to check.
    EXPECT_GE(units, 40u);
}
