// The level-up offer and the tome on the shipped content, headless with the real font and the
// software renderer at the game's 540x1080 (a phone held upright): what a player sees when the
// necromancer levels up, pressed through the pointer, and what the screenshot shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/io/DataFolder.h"
#include "engine/render/Png.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/mutation/MutationManager.h"
#include "game/mutation/SO_Mutation.h"
#include "game/necromancer/Player.h"
#include "game/ui/UI_MutationChoice.h"
#include "game/ui/UI_MinionStats.h"
#include "game/ui/UI_TomeInfo.h"
#include "game/units/SO_Unit.h"
#include "tests/support/PngRead.h"
#include "tests/support/BattleOnScreen.h"
#include "tests/support/ShippedContent.h"

using engine::Pixel;
using engine::Rect;
using engine::Vector2;

namespace {

// Drives the offer and the tome by taps, then checks the managers' state as well as the drawn
// pixels. Each test builds its own scene, taps elements found by path, lets time pass with Run,
// and asks MutationManager which cards were dealt. Where looks matter, Shot gives an image and
// pixels of a known colour are counted inside an element's screen rectangle. Steps must keep that
// order: a page is measured only after its entrance has played, and a picture shows just the
// moment it was taken. The two pointers below are read after the base has built the battle.
struct OfferScene : testsupport::BattleOnScreen {
    game::Player* player = game::Player::Instance.get();
    game::MutationManager* mm = game::MutationManager::Instance.get();

    // The default size is the one every test here uses except the last, which passes its own sizes
    // to lay the page out again.
    explicit OfferScene(int width = 540, int height = 1080) : BattleOnScreen("offer", 5, width, height) {}
};

// Both prefixes end in a slash, so a child's name is simply appended: kOffer + "Title" gives
// "Canvas/Mutations/Offer/Sheet/Title".
const std::string kOffer = "Canvas/Mutations/Offer/Sheet/";
const std::string kTome = "Canvas/Mutations/Tome/Sheet/";

using testsupport::CountPixels;

// Pixels that are not the given colour (something drawn over it).
int CountNot(const engine::Image& img, const Rect& r, Pixel ground, int tolerance) {
    // The area is taken in whole pixels and a negative side counts as 0. A 10.6 x 20.3 rectangle
    // holds 10 * 20 = 200 pixels; if 150 of them match the ground, the result is 50.
    return static_cast<int>(std::max(0.0f, std::floor(r.width)) * std::max(0.0f, std::floor(r.height))) -
           CountPixels(img, r, ground, tolerance);
}

// Half a pixel of slack on every side absorbs fractional layout positions: against a screen
// starting at 0, an element at x = -0.4 still counts as inside and one at -0.6 does not.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
           inner.yMax() <= outer.yMax() + 0.5f;
}
// Here the slack works the other way: rectangles that touch, or share no more than half a pixel on
// either axis, do not overlap. With a ending at 100, b starting at 100 is clear of it, while b
// starting at 99 overlaps if the other axis does too.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
}

const Pixel kWhite{0xFF, 0xFF, 0xFF, 255};
const Pixel kCream{0xF4, 0xEE, 0xDD, 255};
const Pixel kLilac{0xE9, 0xC8, 0xFF, 255};
// Matched with a tolerance of only 3, against 20 to 40 for the text colours, so that other dark
// shades are not taken for a card's face.
const Pixel kFace{0x1F, 0x17, 0x30, 255};
const Pixel kGreenTitle{0xD8, 0xF5, 0xC0, 255};

}  // namespace

// One level-up from the start of the battle is enough for every check: state first, then a single
// picture that all the pixel counts share. The size and count asserts stop the test early because
// the later steps rely on the offer being there.
TEST(MutationOffer, ALevelUpPausesTheBattleWithThreeCardsTheRerollAndTheTotalsOnScreen) {
    OfferScene s;
    ASSERT_NE(s.mm, nullptr);
    s.Tap("Canvas/Player HUD/Bottom Bar/Level Up");
    ASSERT_TRUE(s.mm->isOfferOpen());
    EXPECT_TRUE(s.paused());
    s.Run(0.4);  // the page's entrance (real time) is over; the battle stays paused
    EXPECT_TRUE(s.paused());
    std::vector<game::UI_MutationChoice*> cards = s.mm->lastCreatedMutationChoices();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(s.Find(kOffer + "Title")->GetComponent<engine::ui::Text>()->text, "LEVEL 1!");
    EXPECT_EQ(s.Find(kOffer + "Reroll/Price")->GetComponent<engine::ui::Text>()->text, "5");

    const engine::Image img = s.Shot("mutation_offer.png");
    const Rect screen{0, 0, 540, 1080};
    // The heading, in its green.
    EXPECT_GT(CountPixels(img, s.Rt(kOffer + "Title")->screenRect(), kGreenTitle, 30), 300);
    // Each card: inside the screen, clear of the others, a large touch target, its dark face,
    // its icon, its title (white for a common mutation), its description, its rarity badge and
    // word.
    std::vector<Rect> placed;
    // The name of the mutation goes into every message, since the draw decides which cards appear
    // and an index alone would not tell which one failed.
    for (game::UI_MutationChoice* card : cards) {
        const std::string name = card->data()->Name;
        Rect r = s.Rt(card->gameObject())->screenRect();
        EXPECT_TRUE(Inside(r, screen)) << name;
        EXPECT_GE(r.width, 400.0f) << name;
        EXPECT_GE(r.height, 150.0f) << name;
        // At this point placed holds only the earlier cards. The card is added after the loop;
        // added before, it would be compared with itself and overlap.
        for (const Rect& other : placed) EXPECT_FALSE(Overlap(r, other)) << name;
        placed.push_back(r);
        // More than a third of the card must be bare face: a 400 x 150 card needs over 20000 such
        // pixels, which leaves room for the icon and the words.
        EXPECT_GT(CountPixels(img, r, kFace, 3), static_cast<int>(r.width * r.height / 3)) << name;
        Rect icon = s.Rt(card->Icon->gameObject())->screenRect();
        // Icons have no common colour to look for, so the test counts what is not the face: over
        // half of the icon's rectangle must be covered by something else.
        EXPECT_GT(CountNot(img, icon, kFace, 3), static_cast<int>(icon.width * icon.height / 2)) << name;
        EXPECT_GT(CountPixels(img, s.Rt(card->Title->gameObject())->screenRect(), kWhite, 40), 150) << name;
        EXPECT_GT(CountPixels(img, s.Rt(card->Description->gameObject())->screenRect(), kCream, 40), 150) << name;
        EXPECT_GT(CountPixels(img, s.Rt(card->RarityBadge->gameObject())->screenRect(), kCream, 20), 40) << name;
        EXPECT_GT(CountPixels(img, s.Rt(card->RarityLabel->gameObject())->screenRect(), kWhite, 40), 60) << name;
        // The words fit their boxes.
        EXPECT_LE(card->Description->preferredHeight(), s.Rt(card->Description->gameObject())->size().y) << name;
        EXPECT_LE(card->Title->preferredWidth(), s.Rt(card->Title->gameObject())->size().x) << name;
    }
    // The reroll button with its price, and the totals, each in the screen and clear of the cards.
    Rect reroll = s.Rt(kOffer + "Reroll")->screenRect();
    Rect totals = s.Rt(kOffer + "Totals")->screenRect();
    // The card loop has filled placed by now, so both elements are checked against all three
    // cards; the two are checked against each other after the loop.
    for (const Rect& r : {reroll, totals}) {
        EXPECT_TRUE(Inside(r, screen));
        for (const Rect& card : placed) EXPECT_FALSE(Overlap(r, card));
    }
    EXPECT_FALSE(Overlap(reroll, totals));
    EXPECT_GT(CountPixels(img, s.Rt(kOffer + "Reroll/Label")->screenRect(), kCream, 40), 150);
    EXPECT_GT(CountPixels(img, s.Rt(kOffer + "Reroll/Price")->screenRect(), kLilac, 40), 20);
    // These are the names of the rows' objects under Grid and part of their paths, so renaming a
    // row in the scene breaks the lookup. The values are white here because nothing has been
    // chosen yet; the tome test looks for green once health has risen.
    for (const char* line : {"Health", "Damage", "Attack Speed", "Crit", "Range", "Area", "Lives"}) {
        const std::string value = kOffer + "Totals/Grid/" + line + "/Value";
        EXPECT_GT(CountPixels(img, s.Rt(value)->screenRect(), kWhite, 30), 40) << line;  // +0.0%, white
    }
    // The battlefield behind is darkened: the bottom bar's level-up button can hardly be seen.
    Rect levelUp = s.Rt("Canvas/Player HUD/Bottom Bar/Level Up")->screenRect();
    // Counts the button's undimmed colour with a narrow tolerance, so a darkened button hardly
    // matches. Under a tenth may remain: fewer than 500 pixels on a 100 x 50 button.
    EXPECT_LT(CountPixels(img, levelUp, Pixel{0x4A, 0x34, 0x70, 255}, 6), static_cast<int>(levelUp.width * levelUp.height / 10));
}

// Plays two level-ups in one scene. The first shows that the open offer blocks another and that a
// card closes it; the second tries the reroll just below its price and then exactly at it. The
// essence is set by hand before each step, so income during the battle does not decide the result.
TEST(MutationOffer, TheLevelUpWaitsWhileAnOfferIsOpenAndACardTapChoosesAndResumes) {
    OfferScene s;
    s.Tap("Canvas/Player HUD/Bottom Bar/Level Up");
    s.Run(0.3);
    ASSERT_TRUE(s.mm->isOfferOpen());
    // The level-up cannot be pressed again: the open page holds the pointer.
    s.player->essence = 1000.0f;
    // With 1000 essence in hand, a lack of it cannot be the reason that the level stays at 1.
    s.Tap("Canvas/Player HUD/Bottom Bar/Level Up");
    EXPECT_EQ(s.player->level, 1);
    EXPECT_FALSE(s.player->LevelButton->interactable);

    game::UI_MutationChoice* card = s.mm->lastCreatedMutationChoices().at(1);
    // The mutation is read before the tap, so the comparison below need not touch the card after
    // its offer has closed.
    const game::SO_Mutation* chosen = card->data();
    s.Tap(card->gameObject());
    // The offer counts as closed and the battle runs again right after the tap, while the page's
    // object stays active until its exit has played. That is why activeSelf is checked only after
    // the wait below.
    EXPECT_FALSE(s.mm->isOfferOpen());
    EXPECT_FALSE(s.paused());
    EXPECT_EQ(s.mm->chosenMutations(), (std::vector<const game::SO_Mutation*>{chosen}));
    s.Run(0.3);
    EXPECT_FALSE(s.Find("Canvas/Mutations/Offer")->activeSelf());  // its exit played
    EXPECT_TRUE(s.player->LevelButton->interactable);

    // The reroll, short of essence, says so and keeps the cards; with essence it redraws them.
    s.Tap("Canvas/Player HUD/Bottom Bar/Level Up");  // level 2, reroll 10
    s.Run(0.3);
    ASSERT_TRUE(s.mm->isOfferOpen());
    // A copy of the list, compared by pointer and never followed after a reroll: equal means the
    // same cards in the same order, different means they were dealt anew.
    std::vector<game::UI_MutationChoice*> before = s.mm->lastCreatedMutationChoices();
    // One short of the price of 10. The later step with exactly 10 shows that the full price is
    // enough and leaves 0.
    s.player->essence = 9.0f;
    s.Tap(kOffer + "Reroll");
    EXPECT_EQ(s.mm->lastCreatedMutationChoices(), before);
    EXPECT_EQ(s.Find("Canvas/Status Text")->GetComponent<engine::ui::Text>()->text,
              "Not enough <color=#D354ED>essence!</color>");
    EXPECT_TRUE(s.Find(kOffer + "Short")->activeInHierarchy());  // the page says it, over the status line
    EXPECT_GT(s.Find(kOffer + "Short/Text")->GetComponent<engine::ui::Text>()->text.size(), 0u);
    s.player->essence = 10.0f;
    s.Tap(kOffer + "Reroll");
    EXPECT_FALSE(s.Find(kOffer + "Short")->activeSelf());
    EXPECT_EQ(s.player->essence, 0.0f);
    EXPECT_NE(s.mm->lastCreatedMutationChoices(), before);
    EXPECT_EQ(s.mm->lastCreatedMutationChoices().size(), 3u);
    EXPECT_TRUE(s.paused());
}

// Goes through the tome empty, then filled, then over edit mode. The component sits on
// Canvas/Mutations and not on the Tome object, so the same pointer serves while the page opens and
// closes.
TEST(MutationOffer, TheTomeListsTheChosenMutationsAndPausesWhileOpen) {
    OfferScene s;
    s.Tap("Canvas/Player HUD/Tome");
    auto* tome = s.Find("Canvas/Mutations")->GetComponent<game::UI_TomeInfo>();
    ASSERT_TRUE(tome->isOpen());
    EXPECT_TRUE(s.paused());
    EXPECT_TRUE(tome->entries().empty());
    EXPECT_TRUE(s.Find(kTome + "List/Empty")->activeSelf());
    s.Tap(kTome + "Close");
    EXPECT_FALSE(tome->isOpen());
    EXPECT_FALSE(s.paused());

    // Two level-ups taking the same card's mutation twice, another once.
    const auto* db = &testsupport::ShippedContent();
    const auto* vigor = db->Get<game::SO_Mutation>("mutations/grave_vigor");
    const auto* edge = db->Get<game::SO_Mutation>("mutations/sharpened_bones");
    ASSERT_TRUE(vigor && edge);
    // Chosen directly and not through an offer, because a draw could not promise these two
    // mutations. The order matters: vigor comes first and is repeated last.
    s.mm->SelectMutation(vigor);
    s.mm->SelectMutation(edge);
    s.mm->SelectMutation(vigor);
    s.Run(0.2);
    s.Tap("Canvas/Player HUD/Tome");
    s.Run(0.4);
    // Three choices of two mutations make two entries: the repeat joins the first entry, which
    // keeps its place and says x2 in its title.
    ASSERT_EQ(tome->entries().size(), 2u);
    EXPECT_EQ(tome->entries()[0]->data(), vigor);
    EXPECT_NE(tome->entries()[0]->Title->text.find("x2"), std::string::npos);
    EXPECT_FALSE(s.Find(kTome + "List/Empty")->activeSelf());
    EXPECT_EQ(s.Find(kTome + "Totals/Grid/Health/Value")->GetComponent<engine::ui::Text>()->text, "+20.0%");

    const engine::Image img = s.Shot("mutation_tome.png");
    for (game::UI_MutationChoice* entry : tome->entries()) {
        Rect r = s.Rt(entry->gameObject())->screenRect();
        // Held against the list's own rectangle, which is stricter than the screen: two entries
        // must be in view without scrolling.
        EXPECT_TRUE(Inside(r, s.Rt(kTome + "List")->screenRect()));
        EXPECT_GT(CountPixels(img, s.Rt(entry->Description->gameObject())->screenRect(), kCream, 40), 100);
    }
    EXPECT_GT(CountPixels(img, s.Rt(kTome + "Totals/Grid/Health/Value")->screenRect(), Pixel{0, 255, 0, 255}, 40), 40);

    // Closing the tome in edit mode leaves edit mode's pause.
    s.Tap(kTome + "Close");
    s.Run(0.3);
    // Edit mode brings a pause of its own. The tome opens and closes on top of it, and time must
    // not start again with that close.
    s.Tap("Canvas/Player HUD/Bottom Bar/Summon Circle");
    ASSERT_TRUE(s.player->isEditMode());
    s.Tap("Canvas/Player HUD/Tome");
    s.Tap(kTome + "Close");
    EXPECT_TRUE(s.paused());
}

// Deals each mutation alone and measures its card. With a limit of one choice and every pool but
// one emptied, the offer can only be the mutation under test. The lookup by type gives null for
// ids of other assets, which are skipped.
TEST(MutationOffer, EveryShippedMutationFitsItsCard) {
    OfferScene s;
    s.mm->maxMutationChoice = 1;
    const auto& db = testsupport::ShippedContent();
    int checked = 0;
    for (const std::string& id : db.ids()) {
        const game::SO_Mutation* m = db.Get<game::SO_Mutation>(id);
        if (m == nullptr) continue;
        ++checked;
        s.mm->BasicStatPool = {m};
        s.mm->AdvanceStatPool.clear();
        s.mm->LifePool.clear();
        s.mm->UniquePool.clear();
        s.mm->ForbiddenPool.clear();
        // Set again on every pass so that all cards are dealt at an ordinary level; at level 10,
        // as the evolution test shows, evolutions are offered instead.
        s.player->level = 1;
        // Called directly, so no level is gained and no essence is needed for each mutation.
        s.mm->PopulateMutationList();
        s.Run(0.05);
        // An assert and not an expect, because front() on an empty list is undefined.
        ASSERT_EQ(s.mm->lastCreatedMutationChoices().size(), 1u) << id;
        game::UI_MutationChoice* card = s.mm->lastCreatedMutationChoices().front();
        EXPECT_FALSE(m->Description.empty()) << id;
        EXPECT_NE(m->Icon, nullptr) << id;
        EXPECT_LE(card->Title->preferredWidth(), s.Rt(card->Title->gameObject())->size().x) << id;
        EXPECT_LE(card->Description->preferredHeight(), s.Rt(card->Description->gameObject())->size().y) << id;
        EXPECT_LE(card->RarityLabel->preferredWidth(), s.Rt(card->RarityLabel->gameObject())->size().x) << id;
        // Closes without a choice, so the next mutation is dealt into a closed offer.
        s.mm->CloseOffer();
    }
    // Without this the test would pass having measured nothing, for example if the lookup by type
    // found no mutations.
    EXPECT_GE(checked, 20);
}

// Starts one level below 10 and presses the button as usual, so the evolution level is reached
// through the real level-up.
TEST(MutationOffer, AnEvolutionLevelOffersTheFamiliesEvolutionsWithTheirFiguresAndBadge) {
    OfferScene s;
    // The necromancer's pool at fame 0 holds the shambler's and the bone archer's circles: their
    // two evolutions, the ghoul and the bone marksman, are offered, and nothing else.
    s.player->level = 9;
    // A free level-up, so the press does not depend on the essence the battle has given so far.
    s.player->currLevelCost = 0.0f;
    s.Tap("Canvas/Player HUD/Bottom Bar/Level Up");
    s.Run(0.4);
    ASSERT_TRUE(s.mm->isOfferOpen());
    std::vector<game::UI_MutationChoice*> cards = s.mm->lastCreatedMutationChoices();
    ASSERT_EQ(cards.size(), 2u);
    const auto& db = testsupport::ShippedContent();
    const game::SO_Unit* marksman = db.Get<game::SO_Unit>("units/player/bone_marksman");
    const game::SO_Unit* ghoul = db.Get<game::SO_Unit>("units/player/ghoul");
    std::vector<const game::SO_Unit*> offered = {cards[0]->data()->MinionEvolution, cards[1]->data()->MinionEvolution};
    // The cards come in no promised order, so both lists are sorted before they are compared. The
    // sort goes by address and means nothing by itself; it only lines up equal sets.
    std::sort(offered.begin(), offered.end());
    std::vector<const game::SO_Unit*> expected = {marksman, ghoul};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(offered, expected);
    // Picks the marksman's card wherever it was dealt. Taking the other card otherwise is right
    // only because the pair was checked just above.
    game::UI_MutationChoice* card = cards[0]->data()->MinionEvolution == marksman ? cards[0] : cards[1];
    engine::GameObject* figures = card->evolutionStatPanel->gameObject();
    EXPECT_TRUE(figures->activeSelf());
    EXPECT_TRUE(card->EvolutionIcon->gameObject()->activeSelf());
    EXPECT_EQ(card->RarityLabel->text, "<color=#B6FF00>EVOLUTION");

    const engine::Image img = s.Shot("mutation_evolution.png");
    EXPECT_GT(CountPixels(img, s.Rt(figures)->screenRect(), kCream, 40), 200);  // the marksman's figures
    EXPECT_GT(CountPixels(img, s.Rt(card->EvolutionIcon->gameObject())->screenRect(), Pixel{0xB6, 0xFF, 0x00, 255}, 20), 30);
    EXPECT_GT(CountPixels(img, s.Rt(card->Title->gameObject())->screenRect(), Pixel{0xB6, 0xFF, 0x00, 255}, 30), 150);
    // The rim wears the rarity's colour.
    Rect r = s.Rt(card->gameObject())->screenRect();
    // A strip two pixels wide down the left edge holds twice as many pixels as the card is high,
    // so over half must wear the colour: more than 150 of 300 on a card 150 high.
    EXPECT_GT(CountPixels(img, Rect{r.x, r.y, 2, r.height}, Pixel{0xB6, 0xFF, 0x00, 255}, 30), static_cast<int>(r.height));
}

// Lays the leave question over a page that already holds the pause. Staying must not resume the
// battle; only the card, and later the tome's close button, may do that.
TEST(MutationOffer, StayingAfterTheBackKeyKeepsAnOpenOfferOrTomePaused) {
    OfferScene s;
    // The press and the release each get a frame of their own, so the key is down for one whole
    // frame and up again before the next tap.
    auto back = [&] {
        auto& in = s.world.GetSystem<engine::Input>();
        in.QueueKey(engine::KeyCode::Escape, true);
        s.world.Frame(1.0 / 60.0);
        in.QueueKey(engine::KeyCode::Escape, false);
        s.world.Frame(1.0 / 60.0);
    };
    s.Tap("Canvas/Player HUD/Bottom Bar/Level Up");
    s.Run(0.3);
    ASSERT_TRUE(s.mm->isOfferOpen());
    back();
    ASSERT_TRUE(s.Find("Canvas/Leave Battle")->activeInHierarchy());
    s.Tap("Canvas/Leave Battle/Box/Stay");
    EXPECT_TRUE(s.mm->isOfferOpen());
    EXPECT_TRUE(s.paused());  // the offer still waits for its choice
    s.Tap(s.mm->lastCreatedMutationChoices().front()->gameObject());
    EXPECT_FALSE(s.paused());

    s.Run(0.3);
    s.Tap("Canvas/Player HUD/Tome");
    back();
    s.Tap("Canvas/Leave Battle/Box/Stay");
    EXPECT_TRUE(s.paused());
    s.Tap(kTome + "Close");
    EXPECT_FALSE(s.paused());
}

TEST(MutationOffer, TheOfferFitsShortTallAndSmallScreens) {
    // A 16:9 phone, a tall 19.5:9 phone and the smallest window, all held upright.
    const std::pair<int, int> sizes[] = {{540, 960}, {720, 1560}, {180, 360}};
    for (const auto& [width, height] : sizes) {
        OfferScene s(width, height);
        // Set before the level-up, because the cards are dealt when the offer opens. Four cards
        // are the tightest case tried here.
        s.mm->maxMutationChoice = 4;
        s.Tap("Canvas/Player HUD/Bottom Bar/Level Up");
        s.Run(0.3);
        std::vector<game::UI_MutationChoice*> cards = s.mm->lastCreatedMutationChoices();
        ASSERT_EQ(cards.size(), 4u) << width;
        const Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
        // Filled in a fixed order that the messages refer to: #0 to #3 are the cards, #4 the
        // reroll, #5 the totals and #6 the title. Each of the 21 pairs is compared once, since j
        // stays below i.
        std::vector<Rect> placed;
        for (game::UI_MutationChoice* card : cards) placed.push_back(s.Rt(card->gameObject())->screenRect());
        placed.push_back(s.Rt(kOffer + "Reroll")->screenRect());
        placed.push_back(s.Rt(kOffer + "Totals")->screenRect());
        placed.push_back(s.Rt(kOffer + "Title")->screenRect());
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_TRUE(Inside(placed[i], screen)) << width << "x" << height << " #" << i;
            for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(placed[i], placed[j])) << width << " #" << i << " #" << j;
        }
    }
}
