// The selected circle's panel and the minion cards in it: the texts a player reads.

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/SO_MinionUpgrade.h"
#include "game/ui/UI_CircleStats.h"
#include "game/ui/UI_MinionStats.h"
#include "tests/game/support/EconomyWorld.h"

using economytest::Band;
using economytest::EconomyWorld;

namespace {

// Each text sits on an object of its own without a parent. The world owns it, so callers only
// borrow the pointer.
engine::ui::Text* AddText(engine::World& w, const char* name) {
    return w.CreateGameObject(name)->AddComponent<engine::ui::Text>();
}

// A minion card with every text and group, as the interface's template has them.
struct Card {
    game::UI_MinionStats* stats = nullptr;
    // Kept at hand because the tests read activeSelf on these rows to see which figures the card
    // shows.
    engine::GameObject *range = nullptr, *area = nullptr, *lives = nullptr;

    // The card and its widgets are created in the world, but the summoned minion's card goes into
    // the library, since it serves as a template and is not itself on show.
    Card(engine::World& w, engine::Scene& library) {
        stats = w.CreateGameObject("Card")->AddComponent<game::UI_MinionStats>();
        stats->Icon = stats->gameObject()->AddComponent<engine::ui::Image>();
        stats->Description = AddText(w, "Description");
        stats->Tags = AddText(w, "Tags");
        stats->Health = AddText(w, "Health");
        stats->Life = AddText(w, "Life");
        stats->Damage = AddText(w, "Damage");
        stats->AttackSpeed = AddText(w, "Attack");
        stats->AttackRange = AddText(w, "Range");
        stats->CritChance = AddText(w, "Crit");
        stats->AttackArea = AddText(w, "Area");
        range = w.CreateGameObject("Range Row");
        area = w.CreateGameObject("Area Row");
        lives = w.CreateGameObject("Lives Row");
        stats->RangeGroup = range;
        stats->AreaGroup = area;
        stats->LifeGroup = lives;
        stats->MinionPanelGroup = stats->transform();
        // Only Tags is wired on this template, as it is the one text a test reads from the
        // summoned card.
        engine::GameObject* sub = library.CreateGameObject("Summoned Card");
        sub->AddComponent<game::UI_MinionStats>()->Tags = sub->AddComponent<engine::ui::Text>();
        stats->SummonedTemplate = sub->GetComponent<game::UI_MinionStats>();
    }
};

}  // namespace

// Checks the wording through the static Summary first, then the same circle through a wired panel,
// which also has to pick the minion by upgrade level and fill the separate figures.
TEST(CircleStatsPanel, TheSummaryNamesTheSizeTheFiguresAndTheUpgradedMinion) {
    EconomyWorld e;
    e.StartBattle();
    // Set before Buy so that the bought circle carries these figures: 2 minions every 4 seconds, 3
    // essence, a 0.125 chance to evolve and size 1.25. Both fractions are exact in binary, so 1.25
    // and 12.5 are true halves when rounded.
    e.zombieCircle().StatsLeveledList = {Band(4, 2, 3, 0.125f, 1.25f)};
    game::SummoningCircle* c = e.Buy();
    ASSERT_NE(c, nullptr);
    // With no evolved minion passed, the sentence leaves the chance out although the band has one.
    EXPECT_EQ(game::UI_CircleStats::Summary(*c, *e.shambler.data, nullptr),
              "Medium (1.2) summoning circle that generates 3 essence every second.\nSummons 2 shambler every 4 seconds.");
    // The sentence keeps the decimal of the chance, 0.125 as 12.5%, while the panel's own field
    // further down shows 12%.
    EXPECT_EQ(game::UI_CircleStats::Summary(*c, *e.shambler.data, e.ghoul.data.get()),
              "Medium (1.2) summoning circle that generates 3 essence every second.\nSummons 2 shambler every 4 seconds "
              "with a 12.5% chance to evolve into ghoul.");

    // The panel itself, for a minion type the player has upgraded with an offering.
    game::SO_MinionUpgrade level1;
    level1.LevelUpMinion = e.ghoul.data.get();
    e.shambler.data->Upgrades = {&level1};
    // Level 1 selects the first entry of Upgrades, so the panel names ghoul where Summary, handed
    // the shambler directly, named shambler.
    e.g.player->SetMinionUpgradeLevel("shambler", 1);
    auto* panel = e.g.world.CreateGameObject("Panel")->AddComponent<game::UI_CircleStats>();
    panel->CircleDescription = AddText(e.g.world, "Description");
    panel->SummonInterval = AddText(e.g.world, "Interval");
    panel->SummonAmount = AddText(e.g.world, "Amount");
    panel->Size = AddText(e.g.world, "Size");
    panel->EvolutionChance = AddText(e.g.world, "Chance");
    panel->EssenceGeneration = AddText(e.g.world, "Essence");
    Card card(e.g.world, e.g.library), evolution(e.g.world, e.g.library);
    panel->minionStatPanel = card.stats;
    panel->evolutionStatPanel = evolution.stats;
    panel->SetStats(c);
    EXPECT_EQ(panel->CircleDescription->text,
              "Medium (1.2) summoning circle that generates 3 essence every second.\nSummons 2 ghoul every 4 seconds.");
    EXPECT_EQ(panel->SummonInterval->text, "4");
    EXPECT_EQ(panel->SummonAmount->text, "2");
    EXPECT_EQ(panel->Size->text, "1.2");  // 1.25 to one decimal
    // The chance is filled from the band even though no evolution applies here; only the evolution
    // card is hidden.
    EXPECT_EQ(panel->EvolutionChance->text, "12%");
    EXPECT_EQ(panel->EssenceGeneration->text, "3/s");
    // No evolution this battle: no evolution card.
    EXPECT_FALSE(evolution.stats->gameObject()->activeSelf());
    // The type holds only the address of level1, a local that is destroyed before e. Emptying the
    // list keeps e from being torn down with a dangling pointer in it.
    e.shambler.data->Upgrades.clear();
}

// Each case feeds one unit's raw figures to the card and compares every text and row. The Range
// tag shows the range row, Area shows the area row, and Summoned hides the lives row.
TEST(MinionStatsCard, FiguresAreFlooredAndCappedAndRowsFollowTheTags) {
    EconomyWorld e;
    Card card(e.g.world, e.g.library);
    struct Case {
        const char* what;
        game::MinionTags tags;
        float health, damage, aps, range, crit, area;
        int life;
        const char *hp, *dmg, *every, *reach, *critText, *areaText;
        bool rangeRow, areaRow, livesRow;
    };
    using T = game::MinionTags;
    // The attack text is the seconds between attacks, one over the rate: 0.8 gives 1.25, shown as
    // 1.2s; 150 gives under 0.01, shown as 0.0s; 0.05 would give 20 but stops at 10.0s. Low
    // figures are raised to a minimum: health 0.2 to 1, damage 0.3 to 1.0, range 0.4 to 1.2, area
    // 0 to 0.1. A crit chance of 1.5 is held at 100%.
    const Case cases[] = {
        {"a plain fighter", T::Melee | T::Undead, 40, 4, 0.8f, 0.4f, 0.05f, 0, 2, "40", "4.0", "1.2s", "1.2", "5%", "0.1",
         false, false, true},
        {"a frantic archer", T::Range, 0.2f, 0.3f, 150, 6, 1.5f, 0, 1, "1", "1.0", "0.0s", "6.0", "100%", "0.1", true,
         false, true},
        {"a slow summoned bomb", T::Area | T::Summoned, 12, 9, 0.05f, 1, 0, 2.25f, 1, "12", "9.0", "10.0s", "1.2", "0%",
         "2.2", false, true, false},
    };
    // One card serves all the cases, so rows must also switch back: the range row goes off, on and
    // off again.
    for (const Case& c : cases) {
        game::SO_Unit u;
        u.tag = c.tags;
        u.Health = c.health;
        u.Damage = c.damage;
        u.AttacksPerSecond = c.aps;
        u.AttackRange = c.range;
        u.CritChance = c.crit;
        u.AttackArea = c.area;
        u.Life = c.life;
        card.stats->SetStats(&u);
        EXPECT_EQ(card.stats->Health->text, c.hp) << c.what;
        // The lives text is filled in even for the summoned bomb, whose lives row is hidden.
        EXPECT_EQ(card.stats->Life->text, std::to_string(c.life)) << c.what;
        EXPECT_EQ(card.stats->Damage->text, c.dmg) << c.what;
        EXPECT_EQ(card.stats->AttackSpeed->text, c.every) << c.what;
        EXPECT_EQ(card.stats->AttackRange->text, c.reach) << c.what;
        EXPECT_EQ(card.stats->CritChance->text, c.critText) << c.what;
        EXPECT_EQ(card.stats->AttackArea->text, c.areaText) << c.what;
        EXPECT_EQ(card.range->activeSelf(), c.rangeRow) << c.what;
        EXPECT_EQ(card.area->activeSelf(), c.areaRow) << c.what;
        EXPECT_EQ(card.lives->activeSelf(), c.livesRow) << c.what;
    }
    // The card still holds the last case's text, which lists both tags separated by a comma.
    EXPECT_EQ(card.stats->Tags->text, "Area, Summoned");
}

TEST(MinionStatsCard, ASummonersCardAddsTheSummonedMinionsCardOnce) {
    EconomyWorld e;
    Card card(e.g.world, e.g.library);
    game::SO_Unit priest;
    priest.SummonerMinion = e.shambler.data.get();
    card.stats->SetStats(&priest);
    game::UI_MinionStats* sub = card.stats->summonedStats();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->Tags->text, "Melee");
    // Showing the same summoner again must reuse the existing sub-card; a second one would pile up
    // with every refresh.
    card.stats->SetStats(&priest);
    EXPECT_EQ(card.stats->summonedStats(), sub);
    game::SO_Unit plain;
    // A unit without a SummonerMinion hides the sub-card but does not destroy it, so the pointer
    // can still be read.
    card.stats->SetStats(&plain);
    EXPECT_FALSE(sub->gameObject()->activeSelf());
}
