// The mutation panels: the totals' signed percentages and colours, what a card shows for each
// kind of mutation, and the tome's pause.

#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UI_MinionStats.h"
#include "game/ui/UI_PageTransition.h"
#include "game/ui/UI_TomeInfo.h"
#include "game/ui/UI_TotalMinionMutationStat.h"
#include "tests/game/support/MutationWorld.h"

using engine::Color;
using game::UI_TotalMinionMutationStat;
using mutationtest::MutationWorld;

namespace {

// Each line gets its own game object and is stored twice: in the panel's field, which the panel
// writes to, and in the member here, which the tests read. The Text members have no initialisers,
// so the constructor has to assign every one. The struct deletes nothing, and its pointers are of
// use only while the world passed in exists.
struct Totals {
    UI_TotalMinionMutationStat* panel = nullptr;
    engine::ui::Text *health, *life, *damage, *speed, *crit, *range, *area;
    explicit Totals(engine::World& w) {
        panel = w.CreateGameObject("Totals")->AddComponent<UI_TotalMinionMutationStat>();
        auto line = [&](const char* name) { return w.CreateGameObject(name)->AddComponent<engine::ui::Text>(); };
        panel->Health = health = line("Health");
        panel->Life = life = line("Life");
        panel->Damage = damage = line("Damage");
        panel->AttackSpeed = speed = line("Speed");
        panel->CritChance = crit = line("Crit");
        panel->AttackRange = range = line("Range");
        panel->AttackArea = area = line("Area");
    }
};

}  // namespace

TEST(MutationTotals, EachLineIsSignedAndColouredByItsSign) {
    struct Case {
        float amount;
        const char* format;
        const char* suffix;
        const char* text;
        Color color;
    };
    // The sign and colour follow the rounded number, not the raw one: -0.04 prints as 0.0 at one
    // decimal, so it gets a plus and white, and so does negative zero. Rounding can also add a
    // digit, as when 999.95 becomes 1000.0. "F0" with an empty suffix is the form for whole
    // counts.
    const Case cases[] = {
        {0.0f, "F1", "%", "+0.0%", Color::white()},    {-0.0f, "F1", "%", "+0.0%", Color::white()},
        {25.0f, "F1", "%", "+25.0%", Color::green()},  {-30.0f, "F1", "%", "-30.0%", Color::red()},
        {5.0f, "F1", "%", "+5.0%", Color::green()},    {0.00001f, "F1", "%", "+0.0%", Color::white()},
        {-0.04f, "F1", "%", "+0.0%", Color::white()},  {2.0f, "F0", "", "+2", Color::green()},
        {-1.0f, "F0", "", "-1", Color::red()},         {999.95f, "F1", "%", "+1000.0%", Color::green()},
    };
    engine::World w{testsupport::QuietWorld()};
    engine::ui::Text* box = w.CreateGameObject("Line")->AddComponent<engine::ui::Text>();
    // One box serves every case in turn, so a colour or text left from the case before would show
    // up as a failure, for example white after the green of 5.0.
    for (const Case& c : cases) {
        // The amount is already in percent here, so 25.0 prints as 25.0%. The suffix goes before
        // the box and the format comes last, unlike the order of the fields in Case.
        UI_TotalMinionMutationStat::UpdateText(c.amount, c.suffix, box, c.format);
        EXPECT_EQ(box->text, c.text) << c.amount;
        EXPECT_EQ(box->color, c.color) << c.amount;
    }
}

// The bonuses are handed over as fractions and shown as percentages, so 0.25 must read +25.0%.
// Life is the exception: it counts whole lives and has neither decimals nor a percent sign.
TEST(MutationTotals, ThePanelShowsEveryAccumulatorOfTheBattle) {
    MutationWorld w;
    w.StartBattle();
    Totals t(w.g.world);
    t.panel->RefreshUI();
    // Life is left out of the loop because its zero reads "+0" rather than "+0.0%".
    for (engine::ui::Text* line : {t.health, t.damage, t.speed, t.crit, t.range, t.area}) {
        EXPECT_EQ(line->text, "+0.0%");
        EXPECT_EQ(line->color, Color::white());
    }
    EXPECT_EQ(t.life->text, "+0");
    w.mm->AddDamageBonus(0.25f);
    w.mm->AddASPDBonus(-0.3f);
    w.mm->AddCritBonus(0.05f);
    w.mm->AddLifeBonus(1);
    // Two bonuses of the same kind add up: 0.1 and 0.2 give 30%, where multiplying them (1.1 *
    // 1.2) would give 32%.
    w.mm->AddHealthBonus(0.1f);
    w.mm->AddHealthBonus(0.2f);
    // The panel is refreshed by hand after the bonuses change; the expectations below describe the
    // text as of this call.
    t.panel->RefreshUI();
    EXPECT_EQ(t.damage->text, "+25.0%");
    EXPECT_EQ(t.damage->color, Color::green());
    EXPECT_EQ(t.speed->text, "-30.0%");
    EXPECT_EQ(t.speed->color, Color::red());
    EXPECT_EQ(t.crit->text, "+5.0%");
    EXPECT_EQ(t.life->text, "+1");
    EXPECT_EQ(t.health->text, "+30.0%");
    // Range got no bonus, so it must still read zero after its neighbours have changed.
    EXPECT_EQ(t.range->text, "+0.0%");
}

TEST(MutationCard, EvolutionsAndHeroesShowTheirUnitWithTheBadgeForbiddenMinionsWithoutIt) {
    MutationWorld w;
    w.StartBattle();
    // The mutations below keep raw pointers to this unit's data, so the unit has to stay in scope
    // until the last card has been filled.
    gametest::UnitType unit = gametest::MakeUnitType(w.g.library, "beast", game::kPlayerLayer);
    unit.data->Health = 40.0f;
    engine::GameObject* cardObject = w.g.world.CreateGameObject("Card");
    auto* card = cardObject->AddComponent<game::UI_MutationChoice>();
    card->EvolutionIcon = w.g.world.CreateGameObject("Badge")->AddComponent<engine::ui::Image>();
    card->Title = w.g.world.CreateGameObject("Title")->AddComponent<engine::ui::Text>();
    card->RarityLabel = w.g.world.CreateGameObject("Rarity")->AddComponent<engine::ui::Text>();
    card->evolutionStatPanel = w.g.world.CreateGameObject("Figures")->AddComponent<game::UI_MinionStats>();
    // Only the health line of the figures is wired up, as it is the one figure this test reads.
    card->evolutionStatPanel->Health = w.g.world.CreateGameObject("Health")->AddComponent<engine::ui::Text>();

    game::SO_Mutation* stat = w.Stat("Grave Vigor");
    game::SO_Mutation* evolution = w.Evolution("Ghoul", game::BaseMinionType::Zombie, unit.data.get());
    // The colour and the label come from the rarity, which is set separately from the kind of
    // mutation. The stat mutation keeps the rarity it was made with and shows as COMMON.
    evolution->Rarity = game::MutationRarity::Evolution;
    game::SO_Mutation* hero = w.Make("Champion", w.heroKind);
    hero->HeroEvolution = unit.data.get();
    hero->Rarity = game::MutationRarity::Hero;
    game::SO_Mutation* forbidden = w.Forbidden("Colossus", unit.data.get());
    forbidden->Rarity = game::MutationRarity::Forbidden;
    struct Case {
        const game::SO_Mutation* m;
        bool figures, badge;
        const char* title;
        const char* rarity;
    };
    // Figures and badge are separate switches: the forbidden minion shows its figures but no
    // badge. The colour tag is opened and not closed, so it covers the rest of the line.
    const Case cases[] = {
        {stat, false, false, "<color=\"white\">Grave Vigor", "<color=\"white\">COMMON"},
        {evolution, true, true, "<color=#B6FF00>Ghoul", "<color=#B6FF00>EVOLUTION"},
        {hero, true, true, "<color=#00FFFF>Champion", "<color=#00FFFF>HERO"},
        {forbidden, true, false, "<color=\"red\">Colossus", "<color=\"red\">FORBIDDEN"},
    };
    w.mm->AddHealthBonus(0.5f);  // the figures are the unit as it would be summoned now
    // The same card is filled four times, so each call must also undo the one before. The
    // evolution has to bring back the figures that the stat hid, and the forbidden minion has to
    // hide the badge that the hero left on.
    for (const Case& c : cases) {
        card->InitializeMutationChoice(c.m);
        EXPECT_EQ(card->evolutionStatPanel->gameObject()->activeSelf(), c.figures) << c.title;
        EXPECT_EQ(card->EvolutionIcon->gameObject()->activeSelf(), c.badge) << c.title;
        EXPECT_EQ(card->Title->text, c.title);
        EXPECT_EQ(card->RarityLabel->text, c.rarity);
        // A base health of 40 raised by the 0.5 bonus is 40 * 1.5 = 60. A card that showed the raw
        // data would say 40.
        if (c.figures) {
            EXPECT_EQ(card->evolutionStatPanel->Health->text, "60") << c.title;
        }
    }
}

// Closing the tome lifts the pause only when the player is not in edit mode; otherwise the battle
// would start running again behind the editing.
TEST(MutationTome, OpeningPausesAndClosingResumesExceptInEditMode) {
    MutationWorld w;
    w.StartBattle();
    engine::GameObject* page = w.g.world.CreateGameObject("Tome Page");
    page->SetActive(false);
    auto* tome = w.g.world.CreateGameObject("Tome")->AddComponent<game::UI_TomeInfo>();
    tome->TomePage = page;
    tome->ShowTomeInfo(true);
    EXPECT_TRUE(page->activeSelf());
    EXPECT_TRUE(w.paused());
    tome->ShowTomeInfo(false);
    EXPECT_FALSE(page->activeSelf());
    EXPECT_FALSE(w.paused());

    // The essence is there so that Buy can go through and put the player in edit mode. The
    // assertion after it stops the test if it did not, since the rest would then prove nothing.
    w.player.essence = 10.0f;
    w.e.Buy();
    ASSERT_TRUE(w.player.isEditMode());
    tome->ShowTomeInfo(true);
    tome->ShowTomeInfo(false);
    // The page closes as usual, but the pause stays in force.
    EXPECT_TRUE(w.paused());
    EXPECT_FALSE(page->activeSelf());
}

TEST(PageTransition, APageSlidesAndFadesInAndOutInRealTimeWhilePaused) {
    MutationWorld w;
    w.StartBattle();
    engine::GameObject* page = w.g.world.CreateGameObject("Page");
    page->AddComponent<engine::ui::RectTransform>();
    auto* transition = page->AddComponent<game::UI_PageTransition>();
    engine::GameObject* backdropObject = w.g.world.CreateGameObject("Backdrop", page->transform());
    backdropObject->AddComponent<engine::ui::RectTransform>();
    auto* backdrop = backdropObject->AddComponent<engine::ui::Image>();
    backdrop->color = engine::Color(0, 0, 0, 0.8f);
    engine::GameObject* sheetObject = w.g.world.CreateGameObject("Sheet", page->transform());
    auto* sheet = sheetObject->AddComponent<engine::ui::RectTransform>();
    // This is the resting place that Show must return to. With the slide offset of -100 the sheet
    // starts from 40 - 100 = -60.
    sheet->anchoredPosition = {0, 40};
    transition->Sheet = sheet;
    transition->Backdrop = backdrop;
    transition->Duration = 0.2f;
    transition->SlideOffset = {0, -100};
    page->SetActive(false);

    // With the game paused, a transition driven by game time would never leave its first frame.
    w.g.gm->PauseGame();
    transition->Show();
    EXPECT_TRUE(page->activeSelf());
    EXPECT_FLOAT_EQ(sheet->anchoredPosition.y, -60.0f);  // from its offset
    EXPECT_FLOAT_EQ(backdrop->color.a, 0.0f);
    w.g.Frames(6, 1.0 / 60.0);  // 0.1 s: on its way
    // Halfway through the 0.2 s only the bounds are checked, so the easing curve can change
    // without breaking the test.
    EXPECT_GT(sheet->anchoredPosition.y, -60.0f);
    EXPECT_LT(sheet->anchoredPosition.y, 40.0f);
    // Together with the first six frames this makes 0.3 s, well past the duration, so the sheet
    // has to stop at its target rather than run on.
    w.g.Frames(12, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(sheet->anchoredPosition.y, 40.0f);  // at rest, with its own alpha
    EXPECT_FLOAT_EQ(backdrop->color.a, 0.8f);

    transition->Hide();
    EXPECT_TRUE(page->activeSelf());  // the exit plays first
    // Eighteen frames are again 0.3 s, enough for the exit to finish and switch the page off.
    w.g.Frames(18, 1.0 / 60.0);
    EXPECT_FALSE(page->activeSelf());
    // Shown again, it comes to the same resting place.
    transition->Show();
    // The exit left the sheet moved and the backdrop faded. If Show took its target from those
    // values instead of the original ones, the page would drift or stay transparent the second
    // time.
    w.g.Frames(18, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(sheet->anchoredPosition.y, 40.0f);
    EXPECT_FLOAT_EQ(backdrop->color.a, 0.8f);
}
