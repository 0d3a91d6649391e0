// Offerings: the page lists the necromancer's minion types with their levels, a type's page
// offers the next level at the growing price, refuses past the cap or the skulls, and the reset
// gives back every skull paid.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "game/flow/GameConstants.h"
#include "game/necromancer/SO_Player.h"
#include "game/progression/SO_MinionUpgrade.h"
#include "game/ui/OfferingMarks.h"
#include "game/ui/UI_OfferingButton.h"
#include "game/ui/UI_OfferingPage.h"
#include "game/ui/UI_OfferingUpgradeInfoPanel.h"
#include "game/ui/UI_OfferingUpgrades.h"
#include "game/ui/UI_RewardInfo.h"
#include "tests/game/GameTestWorld.h"
#include "tests/game/support/UiBuild.h"

using game::OfferingMarks;
using gametest::UiChild;
using gametest::UiImage;
using gametest::UiText;

namespace {

// Compares red, green and blue with a tolerance of 0.001, because float channels need not match to
// the last bit. Alpha is not compared, so two colours that differ only in transparency count as
// the same.
bool SameColour(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

// A minion type with three offering levels, each a sturdier type of its own.
struct OfferedType {
    // The type the page lists. After n offerings the minion is summoned as `levels[n - 1]`, while
    // the player's level stays recorded under this type's key.
    gametest::UnitType base;
    std::vector<gametest::UnitType> levels;
    // Owns the upgrades. The base type's own `Upgrades` list gets bare pointers to them, so this
    // vector has to live as long as that list is read.
    std::vector<std::unique_ptr<game::SO_MinionUpgrade>> upgrades;
};

// Builds the whole offering screen by hand, switched off, with every reference wired before a test
// runs. A test then sets skulls and levels on the player and either activates the page, which
// builds the list of buttons, or goes straight to `ShowOfferingUpgrades`, which works with the
// list never shown. Googletest makes a new fixture for each test, so purchases do not carry over.
struct OfferingFixture : ::testing::Test {
    gametest::GameTestWorld g;
    game::SO_Player necromancer;
    std::vector<std::unique_ptr<OfferedType>> types;
    game::UI_OfferingPage* page = nullptr;
    game::UI_OfferingUpgrades* upgrades = nullptr;
    game::UI_RewardInfo* info = nullptr;

    OfferingFixture() {
        engine::World& w = g.world;
        // The order fixes the indices that `Type`, `ButtonOf` and `Offer` take: 0 is zombie, 1
        // archer, 2 serpent. The same keys name the types in the player's upgrade levels.
        for (const char* key : {"zombie", "archer", "serpent"}) {
            auto t = std::make_unique<OfferedType>();
            t->base = gametest::MakeUnitType(g.library, key, 8);
            for (int n = 1; n <= 3; ++n) {
                t->levels.push_back(gametest::MakeUnitType(g.library, std::string(key) + "_lv" + std::to_string(n), 8));
                // Gives each level its own health, 20, 30 and 40, so the number on the info card
                // tells which level it is showing.
                t->levels.back().data->Health = 10.0f * static_cast<float>(n + 1);
                auto up = std::make_unique<game::SO_MinionUpgrade>();
                up->Description = "level " + std::to_string(n) + " of " + key;
                up->LevelUpMinion = t->levels.back().data.get();
                // The bare pointer has to be taken before the move on the next line, which leaves
                // `up` empty. The object itself stays where it is, so the pointer remains good.
                t->base.data->Upgrades.push_back(up.get());
                t->upgrades.push_back(std::move(up));
            }
            necromancer.Minions.push_back(t->base.data.get());
            types.push_back(std::move(t));
        }
        // One above the fame level of 4 set at the end of this constructor, which makes the
        // serpent the one type whose button is locked.
        types[2]->base.data->FameRequirement = 5;
        g.player->PlayerDefaultData = &necromancer;

        // The button template: its press opens the type's page.
        engine::GameObject* proto = g.library.CreateGameObject("Offering Button");
        auto* button = proto->AddComponent<game::UI_OfferingButton>();
        auto child = [&](engine::GameObject* parent, const char* name) {
            engine::GameObject* c = g.library.CreateGameObject(name);
            c->transform()->SetParent(parent->transform(), false);
            return c;
        };
        engine::GameObject* press = child(proto, "Info");
        press->AddComponent<engine::ui::Image>();
        button->InfoButton = press->AddComponent<engine::ui::Button>();
        button->MinionIcon = child(proto, "Icon")->AddComponent<engine::ui::Image>();
        // One mark per level in rising order, so `UpgradeIcons[i]` stands for level i + 1.
        for (const char* mark : {"Mark 1", "Mark 2", "Mark 3"}) {
            button->UpgradeIcons.push_back(child(proto, mark)->AddComponent<engine::ui::Image>());
        }

        engine::GameObject* pageObject = UiChild(w, nullptr, "Offerings");
        // Switched off before the component is added, because activating the page is what builds
        // its buttons. Were it active here, that could happen before the template and the content
        // panel below are assigned.
        pageObject->SetActive(false);
        page = pageObject->AddComponent<game::UI_OfferingPage>();
        page->OfferingButtonTemplate = button;
        page->ContentPanel = UiChild(w, pageObject, "Content")->transform();
        page->Skulls = UiText(w, pageObject, "Skulls");
        page->ResetButton = gametest::UiButton(w, pageObject, "Reset");
        page->ResetConfirmPanel = UiChild(w, pageObject, "Confirm");
        page->ResetConfirmText = UiText(w, page->ResetConfirmPanel.get(), "Question");

        engine::GameObject* upObject = UiChild(w, pageObject, "Upgrades");
        // The same order as for the page: object off first, then the component, then its
        // references.
        upObject->SetActive(false);
        upgrades = upObject->AddComponent<game::UI_OfferingUpgrades>();
        upgrades->Skulls = UiText(w, upObject, "Skulls");
        upgrades->UpgradeButton = gametest::UiButton(w, upObject, "Offer");
        upgrades->UpgradeButtonLabel = UiText(w, upObject, "Label");
        upgrades->UpgradeButtonCost = UiText(w, upObject, "Cost");
        upgrades->Hint = UiText(w, upObject, "Hint");
        upgrades->OfferingPage = page;
        // Three lines to match the three levels, with line n stored at index n - 1.
        for (int n = 1; n <= 3; ++n) {
            engine::GameObject* line = UiChild(w, upObject, "Line " + std::to_string(n));
            auto* panel = line->AddComponent<game::UI_OfferingUpgradeInfoPanel>();
            panel->UpgradeLevelText = UiText(w, line, "Level");
            panel->UpgradeDescText = UiText(w, line, "Desc");
            panel->UpgradeIcon = UiImage(w, line, "Mark");
            upgrades->UpgradeInfoPanels.push_back(panel);
        }
        engine::GameObject* infoObject = UiChild(w, upObject, "Info");
        info = infoObject->AddComponent<game::UI_RewardInfo>();
        info->TitleText = UiText(w, infoObject, "Title");
        info->NameText = UiText(w, infoObject, "Name");
        info->Stat_Health = UiText(w, infoObject, "Health");
        upgrades->MinionInfoPanel = info;
        page->OfferingUpgradePage = upgrades;
        g.player->FameLevel = 4;
    }

    const game::SO_Unit* Type(int i) const { return types[static_cast<size_t>(i)]->base.data.get(); }
    // Usable only while the page is shown, since hiding it empties the list and the index is not
    // checked. Fetch the button again after the page has been hidden and reshown.
    game::UI_OfferingButton* ButtonOf(int i) const { return page->offeringButtons()[static_cast<size_t>(i)].get(); }
    // Opens the type's page and presses its button, as the press applies to the type last shown.
    // It does not report whether anything was bought, so callers check the skulls or the level.
    // The type stays open afterwards.
    void Offer(int i) {
        upgrades->ShowOfferingUpgrades(Type(i));
        upgrades->OnUpgradeClicked();
    }
    bool OfferUsable() const { return upgrades->UpgradeButton->interactable; }
};

}  // namespace

TEST_F(OfferingFixture, ThePageListsEveryMinionTypeWithItsLevelsAndTheSkulls) {
    g.player->Skulls = 1234;
    // Sets the level directly, without charging skulls. It comes before the page is activated so
    // that the buttons are built with it.
    g.player->SetMinionUpgradeLevel("archer", 2);
    page->gameObject()->SetActive(true);
    // An assertion that stops the test, since the lines below index into this list without a
    // check.
    ASSERT_EQ(page->offeringButtons().size(), 3u);
    EXPECT_EQ(page->Skulls->text, "1234");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ButtonOf(i)->baseMinionData(), Type(i));
    const auto& marks = ButtonOf(1)->UpgradeIcons;
    EXPECT_TRUE(SameColour(marks[0]->color, OfferingMarks::Bought()));
    EXPECT_TRUE(SameColour(marks[1]->color, OfferingMarks::Bought()));
    EXPECT_TRUE(SameColour(marks[2]->color, OfferingMarks::NotBought()));
    // The type above the player's fame is black and cannot be pressed.
    EXPECT_TRUE(ButtonOf(0)->InfoButton->interactable);
    EXPECT_FALSE(ButtonOf(2)->InfoButton->interactable);
    EXPECT_TRUE(SameColour(ButtonOf(2)->MinionIcon->color, engine::Color::black()));
    // Hidden, the page is torn down; shown again, it is built afresh.
    page->gameObject()->SetActive(false);
    EXPECT_TRUE(page->offeringButtons().empty());
    page->gameObject()->SetActive(true);
    // Still three and not six: the second showing leaves no buttons over from the first.
    EXPECT_EQ(page->offeringButtons().size(), 3u);
}

// The price is 1000 times one more than the number of offerings bought so far, counted over all
// types together and not per type.
TEST_F(OfferingFixture, PricesGrowWithEveryOfferingOnAnyType) {
    g.player->Skulls = 100'000;
    page->gameObject()->SetActive(true);
    upgrades->ShowOfferingUpgrades(Type(0));
    EXPECT_EQ(upgrades->UpgradeButtonCost->text, "1000");
    // These three cost 1000, 2000 and 3000, 6000 in all, and leave the zombie at level 2 and the
    // archer at level 1.
    Offer(0);
    Offer(1);
    Offer(0);
    upgrades->ShowOfferingUpgrades(Type(1));
    EXPECT_EQ(upgrades->UpgradeButtonCost->text, "4000");  // three bought so far, on two types
    EXPECT_EQ(g.player->Skulls, 100'000 - 6000);
    EXPECT_EQ(g.player->GetMinionUpgradeLevel("zombie"), 2);
    // The list's marks follow at once, and the type's lines show what is bought.
    EXPECT_TRUE(SameColour(ButtonOf(0)->UpgradeIcons[1]->color, OfferingMarks::Bought()));
    // The archer's page was opened last, so the zombie has to be shown again before its lines and
    // card are read.
    upgrades->ShowOfferingUpgrades(Type(0));
    EXPECT_EQ(upgrades->UpgradeInfoPanels[0]->UpgradeLevelText->text, "LV 1");
    EXPECT_EQ(upgrades->UpgradeInfoPanels[2]->UpgradeDescText->text, "level 3 of zombie");
    EXPECT_TRUE(SameColour(upgrades->UpgradeInfoPanels[1]->UpgradeIcon->color, OfferingMarks::Bought()));
    EXPECT_TRUE(SameColour(upgrades->UpgradeInfoPanels[2]->UpgradeIcon->color, OfferingMarks::NotBought()));
    // The card shows the type as it is summoned now: level 2's.
    EXPECT_EQ(info->NameText->text, "zombie_lv2");
    EXPECT_EQ(info->Stat_Health->text, "30");
    // The purchases were made on the inner page, yet the outer page's own skull count has to
    // follow them.
    EXPECT_EQ(page->Skulls->text, std::to_string(g.player->Skulls));
}

TEST_F(OfferingFixture, TooFewSkullsLeaveTheOfferUnusableAndSayHowMany) {
    g.player->SetMinionUpgradeLevel("archer", 3);  // three bought: the next costs 4000
    g.player->Skulls = 3999;
    upgrades->ShowOfferingUpgrades(Type(0));
    EXPECT_EQ(upgrades->UpgradeButtonLabel->text, "OFFER");
    EXPECT_EQ(upgrades->UpgradeButtonCost->text, "4000");
    EXPECT_FALSE(OfferUsable());
    EXPECT_EQ(upgrades->Hint->text, "1 more skulls needed.");
    upgrades->OnUpgradeClicked();  // a press that gets through anyway buys nothing
    EXPECT_EQ(g.player->Skulls, 3999);
    EXPECT_EQ(g.player->GetMinionUpgradeLevel("zombie"), 0);
    // Exactly the price, which is enough: the limit is inclusive. The field is written directly,
    // so the screen has to be told through `RefreshUI`.
    g.player->Skulls = 4000;
    upgrades->RefreshUI();
    EXPECT_TRUE(OfferUsable());
    EXPECT_EQ(upgrades->Hint->text, "");
}

TEST_F(OfferingFixture, AtLevelThreeTheOfferIsMaxWhateverTheSkulls) {
    g.player->SetMinionUpgradeLevel("zombie", 3);
    // Far more than the 4000 a fourth offering would cost, so only the level cap can be what
    // blocks the button.
    g.player->Skulls = 999'999;
    upgrades->ShowOfferingUpgrades(Type(0));
    EXPECT_EQ(upgrades->UpgradeButtonLabel->text, "MAX");
    EXPECT_EQ(upgrades->UpgradeButtonCost->text, "");
    EXPECT_FALSE(OfferUsable());
    upgrades->OnUpgradeClicked();
    EXPECT_EQ(g.player->GetMinionUpgradeLevel("zombie"), 3);
    EXPECT_EQ(g.player->Skulls, 999'999);
}

TEST_F(OfferingFixture, ATypeWithFewerLevelsStopsAtItsLast) {
    // Its data offers one level only: a second purchase would buy nothing.
    types[1]->base.data->Upgrades.resize(1);
    g.player->Skulls = 10'000;
    // Buys the single level for 1000 of the 10000 skulls. The label checked below turns to MAX
    // from the press itself, with no second showing.
    Offer(1);
    EXPECT_EQ(g.player->GetMinionUpgradeLevel("archer"), 1);
    EXPECT_EQ(upgrades->UpgradeButtonLabel->text, "MAX");
    EXPECT_EQ(upgrades->UpgradeInfoPanels[1]->UpgradeDescText->text, "Not offered for this minion.");
    upgrades->OnUpgradeClicked();
    EXPECT_EQ(g.player->GetMinionUpgradeLevel("archer"), 1);
    // Only the first offering was paid for; the extra press charged nothing.
    EXPECT_EQ(g.player->Skulls, 9000);
}

TEST_F(OfferingFixture, TheResetAsksThenRefundsEverySkullPaid) {
    g.player->Skulls = 15'000;
    page->gameObject()->SetActive(true);
    EXPECT_FALSE(page->ResetButton->interactable);  // nothing bought, nothing to give back
    // The list is of type indices, and the order sets who pays what: zombie 1000 and 2000, archer
    // 3000, serpent 4000, archer 5000. That uses up the 15000 exactly. The serpent can be bought
    // here although its button is locked, because `Offer` does not go through the list.
    for (int i : {0, 0, 1, 2, 1}) Offer(i);         // 1000 + 2000 + 3000 + 4000 + 5000
    EXPECT_EQ(g.player->Skulls, 0);
    EXPECT_TRUE(page->ResetButton->interactable);
    page->AskReset();
    EXPECT_TRUE(page->ResetConfirmPanel->activeSelf());
    EXPECT_EQ(page->ResetConfirmText->text, "Take back every offering?\nYou get back 15000 skulls.");
    page->CancelReset();
    EXPECT_FALSE(page->ResetConfirmPanel->activeSelf());
    // Cancelling only closes the question; the whole refund is still due.
    EXPECT_EQ(g.player->GetOfferingRefundAmount(), 15'000);
    page->AskReset();
    page->ConfirmReset();
    EXPECT_EQ(g.player->Skulls, 15'000);
    for (const char* key : {"zombie", "archer", "serpent"}) EXPECT_EQ(g.player->GetMinionUpgradeLevel(key), 0) << key;
    EXPECT_EQ(page->Skulls->text, "15000");
    EXPECT_TRUE(SameColour(ButtonOf(0)->UpgradeIcons[0]->color, OfferingMarks::NotBought()));
    // The open type's page follows: the next offering costs 1000 again.
    EXPECT_EQ(upgrades->UpgradeButtonCost->text, "1000");
}

TEST_F(OfferingFixture, ARefundStopsAtTheMostSkullsAPlayerCanHold) {
    g.player->SetMinionUpgradeLevel("zombie", 3);  // 6000 paid
    // Leaves room for 10 skulls while the refund is 1000 + 2000 + 3000. The sum is cut off at the
    // maximum and the rest is lost. The refund follows from the level alone, as no skulls were
    // paid in this test.
    g.player->Skulls = game::GameConstants::maximumSkull - 10;
    page->gameObject()->SetActive(true);
    page->ConfirmReset();
    EXPECT_EQ(g.player->Skulls, game::GameConstants::maximumSkull);
}

TEST(RewardInfo, TheKindOfMinionByItsTags) {
    using game::MinionTags;
    // Tags can be combined, so the cases also fix which one wins: Evolution goes before both Melee
    // and Forbidden. The order between Summoned and Forbidden is not covered.
    const std::pair<MinionTags, const char*> cases[] = {
        {MinionTags::Melee, "BASIC MINION"},
        {MinionTags::Melee | MinionTags::Evolution, "EVOLVED MINION"},
        {MinionTags::Summoned, "SUMMONED MINION"},
        {MinionTags::Forbidden, "FORBIDDEN MINION"},
        {MinionTags::Evolution | MinionTags::Forbidden, "EVOLVED MINION"},
    };
    for (const auto& [tags, title] : cases) {
        // A fresh unit each time with nothing but its tags set, so the title can depend on nothing
        // else from the case before.
        game::SO_Unit unit;
        unit.tag = tags;
        EXPECT_EQ(game::UI_RewardInfo::MinionKindTitle(unit), title);
    }
}
