// The level-up offers: which pools an offer draws from at which level, the shuffle, the cards,
// the reroll and its price, the choice and what it leaves (accumulators, evolutions, forbidden
// minions in place of circles, custom mutations), the pause, and the reset between battles.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "game/circles/SummoningCircle.h"
#include "game/factory/ObjectFactory.h"
#include "game/flow/GameManager.h"
#include "game/mutation/MutationManager.h"
#include "game/units/BattleServices.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"
#include "tests/game/support/MutationWorld.h"

using game::BaseMinionType;
using game::MutationManager;
using mutationtest::MutationWorld;

namespace {

// A component a custom mutation's template carries beside its Mutation_Custom: it acts when
// the object is created.
struct CustomEffect : engine::Behaviour {
    // Shared by every instance and never reset by itself, so a test sets it to 0 just before the
    // choice it wants to count.
    inline static int created = 0;
    void Awake() override { ++created; }
};

// A world with one mutation in each pool an ordinary level draws from, a zombie circle type in
// the necromancer's pool (the economy's default) and a forbidden minion of fame 0.
struct OfferFixture : ::testing::Test {
    // Declared first because the members below are built through it, and destroyed last for the
    // same reason.
    MutationWorld w;
    MutationManager& mm = *w.mm;
    game::SO_Mutation* basic = w.Stat("basic");
    game::SO_Mutation* advance = w.Stat("advance");
    game::SO_Mutation* life = w.Stat("life");
    game::SO_Mutation* unique = w.Stat("unique");
    gametest::UnitType colossus = gametest::MakeUnitType(w.g.library, "colossus", game::kPlayerLayer);
    game::SO_Mutation* forbidden = nullptr;

    void SetUp() override {
        // A requirement of 0 lets any player meet it, so level and circle alone decide whether the
        // forbidden minion is offered.
        colossus.data->FameRequirement = 0;
        forbidden = w.Forbidden("forbidden", colossus.data.get());
        mm.BasicStatPool = {basic};
        mm.AdvanceStatPool = {advance};
        mm.LifePool = {life};
        mm.UniquePool = {unique};
        mm.ForbiddenPool = {forbidden};
        // Comes after the pools are filled, since the start of a battle refills the manager's own
        // copy of the unique pool from UniquePool.
        w.StartBattle();
    }
    // How many of `offers` offers at `level` included the mutation.
    int TimesOffered(int level, const game::SO_Mutation* m, int offers) {
        // Sets the level directly, without going through a level-up, so nothing but the offer is
        // exercised.
        w.player.level = level;
        int n = 0;
        for (int i = 0; i < offers; ++i) {
            mm.PopulateMutationList();
            // Counts offers, not cards: an offer holding the mutation twice would still add 1.
            n += w.Offered(m) ? 1 : 0;
            // Closes each offer before the next one is made, so the draws stay separate.
            mm.ClearMutatioChoice();
        }
        return n;
    }
};

}  // namespace

TEST(MutationChances, TheLifeAndUniquePoolsJoinByTheLevel) {
    struct Case {
        int level, draw;
        bool life, unique;
    };
    // Life: an L % chance (draw <= L). Unique: floor(L / 4) % (never below level 4).
    const Case cases[] = {{1, 1, true, false},    {3, 3, true, false},    {3, 1, true, false},
                          {4, 1, true, true},     {4, 2, true, false},    {7, 1, true, true},
                          {8, 2, true, true},     {40, 10, true, true},   {40, 11, true, false},
                          {40, 41, false, false}, {99, 100, false, false}, {100, 25, true, true},  {100, 26, true, false}};
    // The draw is passed in, so nothing here is random. At level 40 a draw of 10 admits both
    // pools, 11 admits only the life pool since floor(40 / 4) is 10, and 41 admits neither.
    for (const Case& c : cases) {
        EXPECT_EQ(MutationManager::LifePoolJoins(c.level, c.draw), c.life) << c.level << " " << c.draw;
        EXPECT_EQ(MutationManager::UniquePoolJoins(c.level, c.draw), c.unique) << c.level << " " << c.draw;
    }
}

TEST_F(OfferFixture, TheAdvancePoolJoinsFromLevelElevenAndTheBasicPoolAlways) {
    // Level 10 is an evolution level; with no evolution to offer it falls back to the stats.
    const std::pair<int, bool> cases[] = {{1, false}, {9, false}, {10, false}, {11, true}, {35, true}, {70, true}};
    for (const auto& [level, withAdvance] : cases) {
        w.player.level = level;
        mm.PopulateMutationList();
        // Only membership is checked, because the life and unique pools may or may not have joined
        // by chance. At level 35, for example, the life pool joins about one time in three.
        EXPECT_TRUE(w.Offered(basic)) << level;
        EXPECT_EQ(w.Offered(advance), withAdvance) << level;
        mm.ClearMutatioChoice();
    }
}

TEST_F(OfferFixture, TheUniquePoolNeverJoinsAtLevelThreeAndRarelyLater) {
    // floor(3 / 4) is 0 and no draw is that low, so the count is exactly 0 and not merely small.
    EXPECT_EQ(TimesOffered(3, unique, 300), 0);
    // About 20 offers of 2000 are expected, with a standard deviation near 4.4. The wide bounds
    // keep chance from failing the test.
    const int at4 = TimesOffered(4, unique, 2000);  // 1 %
    EXPECT_GT(at4, 5);
    EXPECT_LT(at4, 45);
    // Level 40 is an evolution level, but no evolution pool is filled here, so the offer falls
    // back to the stats. About 200 of 2000 are expected.
    const int at40 = TimesOffered(40, unique, 2000);  // 10 %
    EXPECT_GT(at40, 140);
    EXPECT_LT(at40, 260);
    // The life pool at level 40: 40 %.
    const int life40 = TimesOffered(40, life, 1000);
    EXPECT_GT(life40, 340);
    EXPECT_LT(life40, 460);
}

TEST_F(OfferFixture, ForbiddenMinionsNeedTheirLevelAndAValidCircle) {
    // High enough for forbidden minions, so the missing circle is the only thing that can keep
    // this one out.
    w.player.level = 45;
    mm.PopulateMutationList();
    EXPECT_FALSE(w.Offered(forbidden));  // no circle on the board
    mm.ClearMutatioChoice();

    game::SummoningCircle* circle = w.PlacedCircle();
    ASSERT_NE(circle, nullptr);
    const std::pair<int, bool> cases[] = {{39, false}, {40, true}, {41, true}, {70, true}, {130, true}};
    for (const auto& [level, offered] : cases) {
        w.player.level = level;
        mm.PopulateMutationList();
        // The level limit is inclusive, 39 being refused and 40 accepted, and it has no upper end.
        EXPECT_EQ(w.Offered(forbidden), offered) << level;
        EXPECT_TRUE(w.Offered(basic)) << level;  // level 70 and above are ordinary levels
        mm.ClearMutatioChoice();
    }
    // The offer drew the circle the forbidden mutation will take.
    EXPECT_EQ(w.player.GetValidCircle(), circle);

    // A power's lower forbidden level; a fame requirement above the player's keeps it out.
    mm.forbiddenLevel = 5;
    // Equal to the lowered limit, and far below the usual 40, so the field must be what decides.
    w.player.level = 5;
    mm.PopulateMutationList();
    EXPECT_TRUE(w.Offered(forbidden));
    mm.ClearMutatioChoice();
    colossus.data->FameRequirement = 3;
    // Level and circle are as in the offer before, so only the raised fame requirement can have
    // removed the mutation.
    mm.PopulateMutationList();
    EXPECT_FALSE(w.Offered(forbidden));
}

TEST_F(OfferFixture, EvolutionLevelsOfferTheEvolutionsOfTheCircleFamiliesNotYetEvolved) {
    gametest::UnitType ghoulish = gametest::MakeUnitType(w.g.library, "ghoulish", game::kPlayerLayer);
    gametest::UnitType marksman = gametest::MakeUnitType(w.g.library, "marksman", game::kPlayerLayer);
    gametest::UnitType gorgon = gametest::MakeUnitType(w.g.library, "gorgon", game::kPlayerLayer);
    for (auto* t : {&ghoulish, &marksman, &gorgon}) t->data->FameRequirement = 0;
    game::SO_Mutation* zombieEvo = w.Evolution("zombie evo", BaseMinionType::Zombie, ghoulish.data.get());
    game::SO_Mutation* skeletonEvo = w.Evolution("skeleton evo", BaseMinionType::Skeleton, marksman.data.get());
    game::SO_Mutation* lamiaEvo = w.Evolution("lamia evo", BaseMinionType::Lamia, gorgon.data.get());
    mm.ZombiePool = {zombieEvo};
    mm.SkeletonPool = {skeletonEvo};
    // The lamia pool is filled on purpose: its evolution must stay out because the player has no
    // lamia circle, not because there is nothing to draw.
    mm.LamiaPool = {lamiaEvo};
    // The necromancer's circles: zombies and skeletons, no lamias.
    w.e.AddType(BaseMinionType::Skeleton, w.e.shambler.data.get(), {economytest::Band(3)});
    // Restarted once the skeleton circle type and the three pools are in place, so that the battle
    // begins with them.
    w.StartBattle(10);

    auto offer = [&] {
        mm.PopulateMutationList();
        // Copied before the offer is closed, then sorted by address, since the shuffle leaves the
        // list in no fixed order.
        std::vector<const game::SO_Mutation*> got = mm.mutationList();
        std::sort(got.begin(), got.end());
        mm.ClearMutatioChoice();
        return got;
    };
    auto sorted = [](std::vector<const game::SO_Mutation*> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    for (int level : {10, 20, 30, 40, 50, 60}) {
        w.player.level = level;
        // The whole list is compared, which also shows that an evolution level with something to
        // evolve mixes in no stats.
        EXPECT_EQ(offer(), sorted({zombieEvo, skeletonEvo})) << level;
    }
    // Registers the zombie family as evolved, so at level 20 only the skeleton evolution is left.
    mm.SetEvolution(BaseMinionType::Zombie, ghoulish.data.get());
    w.player.level = 20;
    EXPECT_EQ(offer(), sorted({skeletonEvo}));

    // Nothing left to evolve (a fame requirement unmet, a negative one, a family done): the
    // offer falls back to the stats and, with a valid circle, the forbidden minions.
    marksman.data->FameRequirement = 2;
    // The level is still 20. The skeleton evolution now asks for more fame than the player has and
    // the zombies are done, which leaves no evolution to offer.
    std::vector<const game::SO_Mutation*> stats = offer();
    EXPECT_EQ(std::count(stats.begin(), stats.end(), basic), 1);
    EXPECT_EQ(std::count(stats.begin(), stats.end(), skeletonEvo), 0);
    // A negative requirement would pass a plain "fame is at least this" test, yet it has to keep
    // the evolution out.
    marksman.data->FameRequirement = -1;
    w.PlacedCircle();
    w.player.level = 40;
    // Single entries are counted instead of comparing the list, because the life and unique pools
    // can join this fallback by chance.
    std::vector<const game::SO_Mutation*> fallback = offer();
    EXPECT_TRUE(std::count(fallback.begin(), fallback.end(), basic) == 1);
    EXPECT_TRUE(std::count(fallback.begin(), fallback.end(), advance) == 1);
    EXPECT_TRUE(std::count(fallback.begin(), fallback.end(), forbidden) == 1);
    EXPECT_FALSE(std::count(fallback.begin(), fallback.end(), zombieEvo));
}

TEST_F(OfferFixture, APowerCanTradeTheEvolutionLevelsForForbiddenMinions) {
    gametest::UnitType ghoulish = gametest::MakeUnitType(w.g.library, "ghoulish", game::kPlayerLayer);
    ghoulish.data->FameRequirement = 0;
    mm.ZombiePool = {w.Evolution("zombie evo", BaseMinionType::Zombie, ghoulish.data.get())};
    // With this set, level 10 must not offer the zombie evolution even though its fame requirement
    // is met and the player has a zombie circle.
    mm.forbiddenReplaceEvolution = true;
    mm.forbiddenLevel = 10;
    w.player.level = 10;
    // No valid circle: the stats, and no forbidden minion either.
    mm.PopulateMutationList();
    // Without a circle the forbidden minion is impossible, and the evolution does not come back in
    // its place.
    EXPECT_EQ(mm.mutationList(), (std::vector<const game::SO_Mutation*>{basic}));
    mm.ClearMutatioChoice();
    // With one: the forbidden minions only.
    w.PlacedCircle();
    mm.PopulateMutationList();
    // Here the forbidden minion replaces the stats as well, so the basic mutation is absent.
    EXPECT_EQ(mm.mutationList(), (std::vector<const game::SO_Mutation*>{forbidden}));
}

TEST_F(OfferFixture, AnOfferShowsAtMostTheChoiceCountOfCardsAndPausesTheBattle) {
    struct Case {
        int candidates, maxChoice;
        size_t cards;
    };
    // The number of cards is the smaller of the two counts: 2 candidates with room for 3 give 2
    // cards, 7 with room for 4 give 4.
    const Case cases[] = {{2, 3, 2}, {7, 3, 3}, {3, 3, 3}, {7, 4, 4}, {1, 3, 1}};
    for (const Case& c : cases) {
        mm.BasicStatPool.clear();
        for (int i = 0; i < c.candidates; ++i) mm.BasicStatPool.push_back(w.Stat("s" + std::to_string(i)));
        mm.LifePool.clear();
        mm.UniquePool.clear();
        // At level 2 the advance and forbidden pools are out of reach, and the life and unique
        // pools are empty, so the candidates are exactly the basic pool.
        w.StartBattle(2);
        mm.maxMutationChoice = c.maxChoice;
        mm.PopulateMutationList();
        // The list keeps every candidate, and the limit applies only to the cards made from it.
        EXPECT_EQ(mm.mutationList().size(), static_cast<size_t>(c.candidates));
        EXPECT_EQ(mm.lastCreatedMutationChoices().size(), c.cards) << c.candidates << "/" << c.maxChoice;
        EXPECT_TRUE(w.page->activeSelf());
        EXPECT_TRUE(w.paused());
        // Each card shows a different candidate, the first ones of the shuffled list.
        auto cards = mm.lastCreatedMutationChoices();
        // Cards follow the list index by index, so the shuffle alone decides what is shown and no
        // second draw can repeat a candidate.
        for (size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(cards[i]->data(), mm.mutationList()[i]);
        // Choosing a card closes the page and resumes the game, so the next case starts without an
        // open offer.
        mm.SelectMutation(cards.front()->data());
    }
}

TEST_F(OfferFixture, ACandidateInTwoPoolsIsOfferedTwice) {
    mm.AdvanceStatPool = {basic};
    // Above 10, so both stat pools join and the same mutation arrives once from each. Nothing
    // removes the duplicate.
    w.player.level = 12;
    mm.PopulateMutationList();
    EXPECT_EQ(std::count(mm.mutationList().begin(), mm.mutationList().end(), basic), 2);
}

TEST_F(OfferFixture, TheShuffleMakesEveryOrderEquallyLikely) {
    // Three candidates: each of the six orders about a sixth of the time (a shuffle that never
    // leaves an entry in place, or always keeps the last, fails this).
    mm.BasicStatPool = {basic, advance, life};
    // The life mutation now sits in the basic pool. Left in its own as well, it would sometimes
    // appear twice and create orders of four entries.
    mm.LifePool.clear();
    mm.UniquePool.clear();
    w.player.level = 1;
    std::map<std::vector<const game::SO_Mutation*>, int> orders;
    const int runs = 6000;
    for (int i = 0; i < runs; ++i) {
        mm.PopulateMutationList();
        // The complete order is the key, so a bias in any position shows up as uneven counts.
        orders[mm.mutationList()] += 1;
        mm.ClearMutatioChoice();
    }
    EXPECT_EQ(orders.size(), 6u);
    for (const auto& [order, n] : orders) {
        // Each order is expected 1000 times with a standard deviation near 29, so a margin of 150
        // is more than five of them: a fair shuffle practically never fails, while a biased one
        // does.
        EXPECT_GT(n, runs / 6 - 150);
        EXPECT_LT(n, runs / 6 + 150);
    }
}

TEST_F(OfferFixture, ARerollCostsFiveEssencePerLevelAndRedrawsTheOffer) {
    // More candidates than cards, so a new draw can bring up mutations that the first one left
    // out.
    mm.BasicStatPool = {basic, advance, life, unique, w.Stat("five")};
    w.player.level = 7;
    mm.PopulateMutationList();
    // Five per level: 5 * 7 = 35.
    EXPECT_EQ(mm.rerollCost(), 35);
    std::vector<game::UI_MutationChoice*> before = mm.lastCreatedMutationChoices();

    w.player.essence = 34.0f;
    // One essence short of the price, so the reroll is refused: nothing is spent, the cards stay
    // and the status line says why.
    mm.RerollMutation();
    EXPECT_EQ(w.player.essence, 34.0f);
    EXPECT_EQ(mm.lastCreatedMutationChoices(), before);  // the same cards
    EXPECT_EQ(w.e.status->text, "Not enough <color=#D354ED>essence!</color>");

    w.player.essence = 75.0f;
    // 75 - 35 leaves 40, which still covers the next reroll at the same price and then leaves 5.
    mm.RerollMutation();
    EXPECT_EQ(w.player.essence, 40.0f);
    EXPECT_EQ(mm.rerollCost(), 35);  // the level has not changed
    std::vector<game::UI_MutationChoice*> after = mm.lastCreatedMutationChoices();
    EXPECT_EQ(after.size(), 3u);
    // Compares card objects, not the mutations on them: the redraw may show a mutation again, but
    // on a new card.
    for (game::UI_MutationChoice* c : before) EXPECT_EQ(std::find(after.begin(), after.end(), c), after.end());
    mm.RerollMutation();
    EXPECT_EQ(w.player.essence, 5.0f);  // as often as the essence allows
    EXPECT_TRUE(mm.isOfferOpen());
    EXPECT_TRUE(w.paused());
}

TEST_F(OfferFixture, AUniqueMutationIsOfferedOncePerBattleAndAgainAfterTheReset) {
    // With the other pools empty, the unique mutation is the only possible candidate, so the lists
    // can be compared whole.
    mm.BasicStatPool.clear();
    mm.AdvanceStatPool.clear();
    mm.LifePool.clear();
    w.player.level = 400;  // the unique pool always joins (floor(400 / 4) >= every draw)
    mm.PopulateMutationList();
    ASSERT_EQ(mm.mutationList(), (std::vector<const game::SO_Mutation*>{unique}));
    // Takes the mutation out of the battle's own copy of the pool, which is why the next offer
    // finds nothing.
    mm.SelectMutation(unique);
    EXPECT_TRUE(mm.localUniquePool().empty());
    EXPECT_EQ(mm.UniquePool.size(), 1u);  // the designers' pool is untouched
    mm.PopulateMutationList();
    EXPECT_TRUE(mm.mutationList().empty());
    // An empty offer has no card to choose, so it must be closed explicitly before the next
    // battle.
    mm.CloseOffer();

    // The new battle copies UniquePool afresh, which makes the mutation available again.
    w.StartBattle(400);
    mm.PopulateMutationList();
    EXPECT_EQ(mm.mutationList(), (std::vector<const game::SO_Mutation*>{unique}));
}

TEST(MutationAccumulators, ContributionsSumFromTheirBaseWithTheAttackSpeedFloor) {
    MutationWorld w;
    w.StartBattle();
    MutationManager& mm = *w.mm;
    // The sum starts from a base of 1, so 1 + 0.1 + 0.2 gives a factor of 1.3.
    mm.AddHealthBonus(0.1f);
    mm.AddHealthBonus(0.2f);
    EXPECT_FLOAT_EQ(mm.bonusHealth(), 1.3f);
    mm.AddASPDBonus(-1.0f);
    // 1 - 1 - 0.5 would be -0.5, and the floor holds the result at 0.01. The list still keeps the
    // real contributions: adding to the floored value instead would give 1.01 below, not 0.5.
    mm.AddASPDBonus(-0.5f);
    EXPECT_FLOAT_EQ(mm.bonusASPD(), 0.01f);
    mm.AddASPDBonus(1.0f);  // recomputed from the whole list: 1 - 1.5 + 1
    EXPECT_FLOAT_EQ(mm.bonusASPD(), 0.5f);
    mm.AddCritBonus(0.05f);  // crit and lives have no base of 1
    EXPECT_FLOAT_EQ(mm.bonusCrit(), 0.05f);
    mm.AddLifeBonus(1);
    mm.AddLifeBonus(2);
    EXPECT_EQ(mm.bonusLife(), 3);
    // A negative contribution lowers the factor, and 0.75 is far from the floor that attack speed
    // has.
    mm.AddDamageBonus(-0.25f);
    EXPECT_FLOAT_EQ(mm.bonusDamage(), 0.75f);

    // A contribution of 0 records nothing anywhere.
    const size_t lists = mm.bonusHealthList.size() + mm.bonusDamageList.size() + mm.bonusASPDList.size() +
                         mm.bonusRangeList.size() + mm.bonusCritList.size() + mm.bonusAreaList.size() +
                         mm.bonusLifeList.size();
    // The total length of the seven lists is compared before and after, so a zero stored in any of
    // them would show.
    mm.AddHealthBonus(0.0f);
    mm.AddDamageBonus(0.0f);
    mm.AddASPDBonus(0.0f);
    mm.AddRangeBonus(0.0f);
    mm.AddCritBonus(0.0f);
    mm.AddAreaBonus(0.0f);
    mm.AddLifeBonus(0);
    EXPECT_EQ(mm.bonusHealthList.size() + mm.bonusDamageList.size() + mm.bonusASPDList.size() + mm.bonusRangeList.size() +
                  mm.bonusCritList.size() + mm.bonusAreaList.size() + mm.bonusLifeList.size(),
              lists);
    EXPECT_FLOAT_EQ(mm.bonusRange(), 1.0f);
    EXPECT_FLOAT_EQ(mm.bonusArea(), 1.0f);

    // The next battle starts from nothing.
    w.StartBattle();
    EXPECT_FLOAT_EQ(mm.bonusHealth(), 1.0f);
    EXPECT_FLOAT_EQ(mm.bonusASPD(), 1.0f);
    EXPECT_FLOAT_EQ(mm.bonusCrit(), 0.0f);
    EXPECT_EQ(mm.bonusLife(), 0);
    // The lists must be emptied along with the sums, or the next contribution would bring the old
    // ones back when it adds up the whole list.
    EXPECT_TRUE(mm.bonusHealthList.empty());
    EXPECT_TRUE(mm.bonusLifeList.empty());
}

TEST(MutationAccumulators, PlayerSideUnitsSummonedAfterAContributionCarryItAndEnemiesNever) {
    MutationWorld w;
    w.StartBattle();
    w.e.shambler.data->Health = 100.0f;
    gametest::UnitType spearman = gametest::MakeUnitType(w.g.library, "spearman", game::kEnemyLayer);
    spearman.data->Health = 100.0f;
    // Added to the prototype before anything is spawned, so that the units made from it have a
    // health component to read.
    spearman.prototype->gameObject()->AddComponent<game::HealthSystem>();
    w.e.shambler.prototype->gameObject()->AddComponent<game::HealthSystem>();
    // Spawned ahead of the contribution: it has to keep its 100 hit points, because a bonus does
    // not reach units already on the field.
    game::Unit* before = w.g.factory->SpawnUnit(w.e.shambler.data.get(), {0, 0}, game::Prefixes::None);
    w.mm->AddHealthBonus(0.5f);
    game::Unit* after = w.g.factory->SpawnUnit(w.e.shambler.data.get(), {1, 0}, game::Prefixes::None);
    game::Unit* enemy = w.g.factory->SpawnUnit(spearman.data.get(), {2, 5}, game::Prefixes::None);
    ASSERT_TRUE(before && after && enemy);
    EXPECT_FLOAT_EQ(before->GetComponent<game::HealthSystem>()->maxHP, 100.0f);
    // 100 * (1 + 0.5) = 150. The enemy below is spawned after the bonus too and stays at 100, so
    // the side decides and not the time.
    EXPECT_FLOAT_EQ(after->GetComponent<game::HealthSystem>()->maxHP, 150.0f);
    EXPECT_FLOAT_EQ(enemy->GetComponent<game::HealthSystem>()->maxHP, 100.0f);
}

TEST_F(OfferFixture, TheChoiceTakesEffectClosesThePageAndResumesUnlessInEditMode) {
    // The other stats stay at 0, and a zero contribution is not recorded, which is why a single
    // list gains an entry.
    basic->Damage = 0.2f;
    w.LevelUpTo(1);
    EXPECT_TRUE(mm.isOfferOpen());
    EXPECT_TRUE(w.paused());
    EXPECT_FALSE(w.levelButton->interactable);  // one offer at a time

    mm.SelectMutation(basic);
    EXPECT_FALSE(mm.isOfferOpen());
    EXPECT_FALSE(w.page->activeSelf());
    EXPECT_TRUE(mm.lastCreatedMutationChoices().empty());
    EXPECT_FALSE(w.paused());
    EXPECT_TRUE(w.levelButton->interactable);
    // Only the damage contribution was recorded.
    EXPECT_EQ(mm.bonusDamageList, (std::vector<float>{0.2f}));
    EXPECT_TRUE(mm.bonusHealthList.empty() && mm.bonusASPDList.empty() && mm.bonusCritList.empty() &&
                mm.bonusRangeList.empty() && mm.bonusAreaList.empty() && mm.bonusLifeList.empty());
    ASSERT_EQ(mm.createdMutationObjects().size(), 1u);
    // The created object remembers the mutation it came from. The custom kind, tested further
    // down, does not.
    EXPECT_EQ(mm.createdMutationObjects().front()->mutationData(), basic);
    EXPECT_EQ(mm.chosenMutations(), (std::vector<const game::SO_Mutation*>{basic}));

    // In edit mode the choice leaves the game paused; leaving edit mode resumes it.
    w.player.essence = 100.0f;
    // Buying a circle puts the player in edit mode with that circle still to be placed.
    w.e.Buy();
    ASSERT_TRUE(w.player.isEditMode());
    w.LevelUpTo(2);
    // Takes whatever card is first, since the life mutation can join at level 2 and change the
    // order.
    mm.SelectMutation(mm.lastCreatedMutationChoices().front()->data());
    EXPECT_TRUE(w.paused());
    w.player.ExitEditMode();  // refused: the circle still waits to be placed
    EXPECT_TRUE(w.paused());

    // A card's click chooses its mutation.
    w.LevelUpTo(3);
    game::UI_MutationChoice* card = mm.lastCreatedMutationChoices().front();
    // Goes through the button's own event, so the wiring from card to manager is tested and not
    // only SelectMutation.
    card->mutationButton()->OnClick.Invoke();
    EXPECT_FALSE(mm.isOfferOpen());
    // Three choices so far: the basic mutation, the one made in edit mode and the one clicked.
    EXPECT_EQ(mm.chosenMutations().size(), 3u);
}

TEST_F(OfferFixture, AnEmptyOfferWaitsForContinueAndThenResumes) {
    engine::GameObject* empty = w.g.world.CreateGameObject("Empty", w.page->transform());
    mm.EmptyOfferGroup = empty;
    mm.BasicStatPool.clear();
    mm.LifePool.clear();
    mm.UniquePool.clear();
    // At level 2 neither the advance nor the forbidden pool can join, so the cleared pools leave
    // nothing to show.
    w.LevelUpTo(2);
    EXPECT_TRUE(mm.isOfferOpen());
    EXPECT_TRUE(mm.lastCreatedMutationChoices().empty());
    EXPECT_TRUE(empty->activeSelf());
    EXPECT_TRUE(w.paused());
    // The empty offer must not close by itself, so the pause has to last through these frames
    // until CloseOffer.
    w.g.Frames(30);
    EXPECT_TRUE(w.paused());
    mm.CloseOffer();
    EXPECT_FALSE(mm.isOfferOpen());
    EXPECT_FALSE(w.paused());
    EXPECT_FALSE(w.page->activeSelf());

    // The next offer with something to choose hides the note.
    mm.BasicStatPool = {basic};
    w.LevelUpTo(3);
    EXPECT_FALSE(empty->activeSelf());
}

TEST_F(OfferFixture, TheBattlesEndClosesAnOpenOffer) {
    w.LevelUpTo(1);
    ASSERT_TRUE(mm.isOfferOpen());
    // The battle ends with no choice made, so the state change alone has to close the page and
    // remove the cards.
    w.g.gm->SetGameState(game::GameState::GameEndLose);
    EXPECT_FALSE(mm.isOfferOpen());
    EXPECT_FALSE(w.page->activeSelf());
    EXPECT_TRUE(mm.lastCreatedMutationChoices().empty());
}

TEST_F(OfferFixture, EvolutionsAreRegisteredOncePerFamilyAndCirclesSummonThem) {
    gametest::UnitType first = gametest::MakeUnitType(w.g.library, "first", game::kPlayerLayer);
    gametest::UnitType second = gametest::MakeUnitType(w.g.library, "second", game::kPlayerLayer);
    game::SO_Mutation* evo1 = w.Evolution("evo1", BaseMinionType::Zombie, first.data.get());
    game::SO_Mutation* evo2 = w.Evolution("evo2", BaseMinionType::Zombie, second.data.get());
    mm.SelectMutation(evo1);
    // Same family as the first evolution. The earlier registration stays, so the dictionary keeps
    // one entry.
    mm.SelectMutation(evo2);  // changes nothing
    EXPECT_EQ(mm.MinionEvolution(BaseMinionType::Zombie), first.data.get());
    // The free function must give the same answer as the manager it asks.
    EXPECT_EQ(game::battle::MinionEvolution(BaseMinionType::Zombie), first.data.get());
    EXPECT_EQ(mm.MinionEvolution(BaseMinionType::Skeleton), nullptr);
    EXPECT_EQ(mm.minionEvolutionDict().size(), 1u);

    // A zombie circle that always evolves now summons the registered evolution.
    w.e.zombieCircle().StatsLeveledList = {economytest::Band(1, 1, 1, 1.0f)};
    std::vector<game::Unit*> summoned;
    // Keeps the units of the latest summon. The listener writes to a local variable, so it is only
    // valid within this test.
    w.player.OnSummon.AddListener([&](const std::vector<game::Unit*>& u) { summoned = u; });
    w.PlacedCircle();
    w.g.RunSeconds(1.1);
    ASSERT_FALSE(summoned.empty());
    EXPECT_EQ(summoned.front()->UnitData, first.data.get());

    // The hero evolution is kept apart from the family dictionary, and the battle start below has
    // to clear both.
    mm.SetHero(second.data.get());
    EXPECT_EQ(mm.heroEvolution(), second.data.get());
    w.StartBattle();
    EXPECT_TRUE(mm.minionEvolutionDict().empty());
    EXPECT_EQ(mm.heroEvolution(), nullptr);
}

TEST_F(OfferFixture, AForbiddenMutationTradesTheDrawnCircleForItsMinion) {
    game::SummoningCircle* circle = w.PlacedCircle({4, -15});
    ASSERT_NE(circle, nullptr);
    w.player.level = 40;
    // Making the offer also draws the circle to be traded, so the choice cannot be tested without
    // it.
    mm.PopulateMutationList();
    ASSERT_TRUE(w.Offered(forbidden));
    // Copied now, because the choice takes the circle off the board and it should not be read
    // afterwards.
    const engine::Vector2 at = circle->position2D();
    // Any clip serves here. The check below finds it by its name and expects exactly one player.
    w.forbiddenKind->SFX_Activate = w.g.titleMusic.get();
    mm.SelectMutation(forbidden);
    EXPECT_EQ(w.g.gm->ActiveSFXCount("music/title"), 1u);
    // The circle is gone and the minion stands where it was: a trade, not an addition.
    EXPECT_TRUE(w.player.activeCircleList().empty());
    const game::Unit* raised = w.g.world.scene().FindObjectOfType<game::Unit>();
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(raised->UnitData, colossus.data.get());
    EXPECT_NEAR(raised->transform()->position().x, at.x, 1e-4);
    EXPECT_NEAR(raised->transform()->position().y, at.y, 1e-4);
}

TEST_F(OfferFixture, AForbiddenMutationWhoseCircleWasSoldDoesNothing) {
    game::SummoningCircle* circle = w.PlacedCircle();
    w.player.level = 40;
    mm.PopulateMutationList();
    // Sold between the offer and the choice, so the mutation is left with a drawn circle that is
    // no longer on the board.
    w.player.SellSummoningCircle(circle);
    w.forbiddenKind->SFX_Activate = w.g.titleMusic.get();
    mm.SelectMutation(forbidden);
    EXPECT_EQ(w.g.world.scene().FindObjectOfType<game::Unit>(), nullptr);
    // The sound must wait until the circle has been checked, or it would play with no minion to go
    // with it.
    EXPECT_EQ(w.g.gm->ActiveSFXCount("music/title"), 0u);
}

TEST_F(OfferFixture, ACustomMutationActsThroughTheComponentsOfItsTemplate) {
    // The effect sits on the template next to the custom mutation, so the copy made by the choice
    // carries it as well.
    w.customKind->gameObject()->AddComponent<CustomEffect>();
    game::SO_Mutation* custom = w.Make("custom", w.customKind);
    // Set to 0 after the template is complete, so that only the copy made by the choice is
    // counted.
    CustomEffect::created = 0;
    mm.SelectMutation(custom);
    EXPECT_EQ(CustomEffect::created, 1);
    ASSERT_EQ(mm.createdMutationObjects().size(), 1u);
    EXPECT_EQ(mm.createdMutationObjects().front()->mutationData(), nullptr);  // the custom kind keeps none
    // The next battle's reset destroys what the choices made.
    engine::GameObject* made = mm.createdMutationObjects().front()->gameObject();
    // What a choice creates hangs under the manager's transform, and the battle reset destroys it
    // there.
    EXPECT_EQ(made->transform()->parent(), mm.transform());
    w.StartBattle();
    // The object can still be asked whether it is destroyed, so the pointer taken before the reset
    // is fine for this check.
    EXPECT_TRUE(made->IsDestroyed());
    EXPECT_TRUE(mm.createdMutationObjects().empty());
}
