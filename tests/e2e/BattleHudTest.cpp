// The battle scene on the shipped content, headless with the real font and the software
// renderer at the game's 540x1080: the battle interface as a player meets it, pressed through
// the pointer, and what the screenshot shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transform.h"
#include "tests/support/ShippedContent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/circles/SummoningCircle.h"
#include "game/factory/ObjectFactory.h"
#include "game/flow/GameManager.h"
#include "game/necromancer/Player.h"
#include "game/ui/UI_AffordableButton.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"
#include "game/units/UnitTypes.h"
#include "tests/support/PngRead.h"
#include "tests/support/BattleOnScreen.h"

using engine::Pixel;
using engine::Rect;
using engine::Vector2;

namespace {

struct BattleScene : testsupport::BattleOnScreen {
    game::Player* player = nullptr;

    BattleScene() : BattleOnScreen("battle", 3) { player = game::Player::Instance.get(); }
    // The necromancer's edit-mode spot: pressed, it enters edit mode or leaves it.
    void TapEditSpot() { Tap(OnScreen(SpotPosition())); }
    Vector2 SpotPosition() {
        engine::Vector3 p = Find("Battlefield/Edit Mode Click Area")->transform()->position();
        return {p.x, p.y};
    }
};

const std::string kHud = "Canvas/Player HUD/";
const std::string kSpotLabel = "Battlefield/Edit Mode Click Area/Sign/Label";
// A free spot of the board, clear of the scene's two free circles and of the edit-mode spot.
const Vector2 kFreeSpot{0.0f, -16.2f};
const std::string kBar = "Canvas/Player HUD/Bottom Bar/";

using testsupport::CountPixels;

const Pixel kCream{0xF4, 0xEE, 0xDD, 255};
const Pixel kPurple{0xE9, 0xC8, 0xFF, 255};

}  // namespace

TEST(BattleHud, TheBattleSceneOpensOntoARunningBattleWithTheInterfaceLive) {
    BattleScene s;
    ASSERT_NE(s.player, nullptr);
    EXPECT_EQ(game::GameManager::Instance->GetGameState(), game::GameState::GameStart);
    EXPECT_TRUE(s.Find("Canvas/Player HUD")->activeInHierarchy());
    EXPECT_TRUE(s.player->canRegenEssence);
    EXPECT_EQ(s.TextAt(kBar + "Level")->text, "Level 0");
    EXPECT_EQ(s.TextAt(kBar + "Summon Circle/Label")->text, "SUMMON CIRCLE [T7]");
    EXPECT_EQ(s.TextAt(kBar + "Summon Circle/Price/Text")->text, "0");
    // Every button of the interface is a touch target of at least 48 pixels each way.
    for (const char* b : {"Bottom Bar/Summon Circle", "Bottom Bar/Level Up", "Restart"}) {
        Rect r = s.Rt(kHud + b)->screenRect();
        EXPECT_GE(r.width, 48.0f) << b;
        EXPECT_GE(r.height, 48.0f) << b;
    }
}

TEST(BattleHud, ACircleBoughtAndSelectedShowsItsPanelAndTheButtonsInTheScreenshot) {
    BattleScene s;
    const size_t free = s.player->activeCircleList().size();
    s.Tap(kBar + "Summon Circle");
    ASSERT_EQ(s.player->activeCircleList().size(), free + 1);
    EXPECT_TRUE(s.player->isEditMode());
    s.Run(0.05);

    const std::string path = s.dataDir + "/hud.png";
    ASSERT_TRUE(engine::png::Save(path, s.screen.image()));
    if (const char* keep = std::getenv("WIGHTMOOR_KEEP_SHOTS")) std::filesystem::copy_file(path, std::string(keep) + "/hud.png", std::filesystem::copy_options::overwrite_existing);
    std::optional<engine::Image> png = testsupport::ReadPng(path);
    ASSERT_TRUE(png.has_value());
    const engine::Image& img = *png;

    // The circle statistics panel: its dark face, the summary sentence and the five figures.
    Rect panel = s.Rt(kHud + "Circle Stats")->screenRect();
    EXPECT_GT(CountPixels(img, panel, Pixel{0x15, 0x10, 0x1F, 255}, 2), static_cast<int>(panel.width * panel.height / 4));
    EXPECT_GT(CountPixels(img, s.Rt(kHud + "Circle Stats/Header/Description")->screenRect(), kCream, 40), 300);
    for (const char* f : {"Interval", "Amount", "Size", "Evolution", "Essence"}) {
        EXPECT_GT(CountPixels(img, s.Rt(kHud + "Circle Stats/Figures/" + f + "/Value")->screenRect(), kCream, 40), 20) << f;
    }
    // The minion's card, with its icon and figures.
    EXPECT_GT(CountPixels(img, s.Rt(kHud + "Circle Stats/Cards/Content/Minion/Stats")->screenRect(), kCream, 40), 200);
    // The reroll button stands where the buy button was, with its label and price; the
    // level-up button and the edit-mode spot's DONE sign are there with their labels.
    EXPECT_FALSE(s.Find(kBar + "Summon Circle")->activeSelf());
    EXPECT_EQ(s.TextAt(kSpotLabel)->text, "DONE");
    for (const std::string& label : {kBar + "Reroll/Label", kBar + "Level Up/Label"}) {
        EXPECT_GT(CountPixels(img, s.Rt(label)->screenRect(), kCream, 40), 150) << label;
    }
    EXPECT_GT(CountPixels(img, s.Rt(kSpotLabel)->screenRect(), Pixel{0xD9, 0xFF, 0x8A, 255}, 40), 150);
    EXPECT_GT(CountPixels(img, s.Rt(kBar + "Reroll/Price/Text")->screenRect(), kPurple, 40), 30);
    // The essence line, in its own colour.
    EXPECT_GT(CountPixels(img, s.Rt(kBar + "Essence")->screenRect(), kPurple, 40), 100);
}

TEST(BattleHud, APlayerBuysRerollsPlacesWatchesTheHordeRiseLevelsUpAndSells) {
    BattleScene s;
    game::ObjectFactory* factory = game::ObjectFactory::Instance.get();
    int minions = 0;
    factory->OnUnitSpawned_Player.AddListener([&](game::Unit*) { ++minions; });
    const size_t start = s.player->activeCircleList().size();  // the scene's free circles
    EXPECT_EQ(start, 2u);
    EXPECT_FALSE(s.player->isEditMode());

    // Buy (free), reroll (free): the new circle waits on the necromancer's spot, so edit mode
    // cannot be left yet; dragged onto a free spot, the spot's DONE ends edit mode.
    s.Tap(kBar + "Summon Circle");
    ASSERT_TRUE(s.Find(kBar + "Reroll")->activeSelf());
    game::SummoningCircle* bought = s.player->GetLastCreatedCircle();
    s.Tap(kBar + "Reroll");
    game::SummoningCircle* rerolled = s.player->GetLastCreatedCircle();
    ASSERT_NE(rerolled, nullptr);
    EXPECT_NE(rerolled, bought);
    EXPECT_TRUE(game::IsWaitingForPlace(rerolled->GetPlacementType()));
    s.TapEditSpot();  // the circle lies over the spot: the press picks the circle up
    EXPECT_TRUE(s.player->isEditMode());
    s.DragOnField(rerolled->position2D(), kFreeSpot);
    EXPECT_EQ(rerolled->GetPlacementType(), game::PlacementType::Valid);
    EXPECT_FALSE(s.Find(kBar + "Reroll")->activeSelf());
    s.TapEditSpot();
    EXPECT_FALSE(s.player->isEditMode());
    EXPECT_EQ(s.TextAt(kSpotLabel)->text, "EDIT");
    EXPECT_EQ(s.player->activeCircleList().size(), start + 1);
    for (game::SummoningCircle* c : s.player->activeCircleList()) EXPECT_EQ(c->GetPlacementType(), game::PlacementType::Valid);
    EXPECT_TRUE(s.Find(kBar + "Summon Circle")->activeSelf());
    EXPECT_EQ(s.TextAt(kBar + "Summon Circle/Price/Text")->text, "5");
    EXPECT_FALSE(s.Find(kHud + "Circle Stats")->activeSelf());

    // The horde rises while essence flows.
    s.Run(12.0);
    EXPECT_GT(minions, 0);
    EXPECT_GE(s.player->essence, 12.0f);

    // A level-up: the first is free, the next costs 10, a quarter less (7) with the first
    // necromancer's power. It opens the mutation offer, whose first card is chosen.
    s.Tap(kBar + "Level Up");
    EXPECT_EQ(s.TextAt(kBar + "Level")->text, "Level 1");
    EXPECT_EQ(s.TextAt(kBar + "Level Up/Price/Text")->text, "7");
    EXPECT_EQ(s.world.time().timeScale, 0.0f);
    s.Run(0.3);
    s.Tap("Canvas/Mutations/Offer/Sheet/Choices/List/Mutation Card");
    EXPECT_EQ(s.world.time().timeScale, 1.0f);
    s.Run(0.3);

    // Outside edit mode a press on a circle does nothing; in edit mode it selects the circle
    // and shows its panel. Dragged into the sale zone it is marked, and leaving sells it.
    game::SummoningCircle* target = s.player->activeCircleList().front();
    s.Tap(s.OnScreen(target->position2D()));
    EXPECT_FALSE(s.player->isEditMode());
    EXPECT_FALSE(s.Shown("Battlefield/Graveyard/Sale Zone"));  // the sale zone is edit mode's
    s.TapEditSpot();
    ASSERT_TRUE(s.player->isEditMode());
    EXPECT_TRUE(s.Shown("Battlefield/Graveyard/Sale Zone"));
    s.Tap(s.OnScreen(target->position2D()));
    EXPECT_EQ(s.player->GetSelectedCircle(), target);
    EXPECT_TRUE(s.Find(kHud + "Circle Stats")->activeSelf());
    const float essenceBefore = s.player->essence;
    const float saleZoneY = s.Find("Battlefield/Graveyard/Sale Zone")->transform()->position().y;
    s.DragOnField(target->position2D(), {target->position2D().x, saleZoneY});
    EXPECT_EQ(target->GetPlacementType(), game::PlacementType::Sell);
    s.TapEditSpot();
    EXPECT_FALSE(s.player->isEditMode());
    EXPECT_FALSE(s.Shown("Battlefield/Graveyard/Sale Zone"));
    EXPECT_EQ(s.player->activeCircleList().size(), start);
    EXPECT_GE(s.player->essence, essenceBefore);
}

TEST(BattleHud, PricesTheEssenceCannotMeetLookLockedAndSixDigitsFitTheirBoxes) {
    BattleScene s;
    s.Tap(kBar + "Summon Circle");
    s.DragOnField(s.player->GetLastCreatedCircle()->position2D(), kFreeSpot);
    s.TapEditSpot();  // the next circle costs 5
    ASSERT_FALSE(s.player->isEditMode());
    s.player->essence = 1.0f;
    s.Run(0.05);
    auto* buy = s.Find(kBar + "Summon Circle")->GetComponent<game::UI_AffordableButton>();
    EXPECT_FALSE(buy->affordable());
    EXPECT_TRUE(s.Find(kBar + "Summon Circle/Price/Lock")->activeSelf());
    EXPECT_TRUE(s.Find(kBar + "Level Up")->GetComponent<game::UI_AffordableButton>()->affordable());  // free
    EXPECT_FALSE(s.Find(kBar + "Level Up/Price/Lock")->activeSelf());
    // Short of the price the press still goes through, and says what is missing.
    s.Tap(kBar + "Summon Circle");
    EXPECT_EQ(s.TextAt("Canvas/Status Text")->text, "Not enough <color=#D354ED>essence!</color>");
    s.player->essence = 5.0f;
    s.Run(0.05);
    EXPECT_TRUE(buy->affordable());
    EXPECT_FALSE(s.Find(kBar + "Summon Circle/Price/Lock")->activeSelf());

    // Six-digit essence, income and prices stay inside their boxes.
    s.player->essence = 999999.0f;
    s.player->currCircleCost = s.player->currLevelCost = s.player->currRerollCost = 999999.0f;
    s.player->UpdateEssenceUI();
    s.player->UpdateCircleUI();
    s.player->UpdateLevelUI();
    s.player->UpdateRerollUI();
    s.Run(0.05);
    EXPECT_EQ(s.TextAt(kBar + "Essence")->text.rfind("999999 [+", 0), 0u);
    for (const std::string& t : {kBar + "Essence", kBar + "Summon Circle/Price/Text", kBar + "Level Up/Price/Text",
                                 kBar + "Reroll/Price/Text"}) {
        engine::ui::Text* text = s.TextAt(t);
        EXPECT_LE(text->preferredWidth(), s.Rt(t)->size().x) << t << ": " << text->text;
    }
    // The champion's health line holds five digits each side.
    engine::ui::Text* health = s.TextAt(kHud + "Overlord Health/Text");
    EXPECT_EQ(health->text, "400/400");
    health->text = "99999/99999";
    EXPECT_LE(health->preferredWidth(), s.Rt(kHud + "Overlord Health/Text")->size().x) << health->preferredWidth();
    engine::ui::Text* essence = s.TextAt(kBar + "Essence");
    essence->text = "999999 [+999/s]";
    EXPECT_LE(essence->preferredWidth(), s.Rt(kBar + "Essence")->size().x);
}

TEST(BattleHud, RestartingInEditModeStartsTheNextBattleRunning) {
    BattleScene s;
    s.Tap(kBar + "Summon Circle");
    ASSERT_TRUE(s.player->isEditMode());
    s.Tap(kHud + "Restart");
    EXPECT_EQ(game::GameManager::Instance->GetGameState(), game::GameState::GameStart);
    EXPECT_FALSE(s.player->isEditMode());
    EXPECT_EQ(s.world.time().timeScale, 1.0f);
    EXPECT_EQ(s.world.GetSystem<engine::Physics2D>().simulationMode(), engine::SimulationMode2D::Automatic);
    EXPECT_EQ(s.player->activeCircleList().size(), 2u);  // the free circles again, the bought one gone
    EXPECT_EQ(s.TextAt(kBar + "Summon Circle/Price/Text")->text, "0");
}

TEST(BattleHud, TheChampionHoldsTheTopOfTheBoardAndItsDeathLosesTheBattle) {
    BattleScene s;
    game::Unit* champion = s.player->GetOverlord();
    ASSERT_NE(champion, nullptr);
    EXPECT_TRUE(game::HasAnyTag(champion->UnitData->tag, game::MinionTags::PlayerCharacter));
    const engine::Vector3 spot = s.Find("Battlefield/Graveyard/Overlord Spawn Point")->transform()->position();
    EXPECT_EQ(champion->position2D(), (Vector2{spot.x, spot.y}));
    EXPECT_GT(spot.y, s.Find("Battlefield/Graveyard/Sale Zone")->transform()->position().y);  // above the board
    EXPECT_EQ(s.TextAt(kHud + "Overlord Health/Text")->text, "400/400");
    champion->Health->ForceKill();
    EXPECT_EQ(game::GameManager::Instance->GetGameState(), game::GameState::GameEndLose);
}

TEST(BattleHud, TheBackKeyAsksBeforeLeavingTheBattle) {
    BattleScene s;
    auto back = [&] { s.PressBack(); };
    back();
    ASSERT_TRUE(s.Find("Canvas/Leave Battle")->activeInHierarchy());
    EXPECT_EQ(s.world.time().timeScale, 0.0f);
    EXPECT_EQ(s.TextAt("Canvas/Leave Battle/Box/Question")->text, "Leave the battle?");
    s.Tap("Canvas/Leave Battle/Box/Stay");
    EXPECT_FALSE(s.Find("Canvas/Leave Battle")->activeInHierarchy());
    EXPECT_EQ(s.world.time().timeScale, 1.0f);
    EXPECT_EQ(game::GameManager::Instance->GetGameState(), game::GameState::GameStart);
    back();
    s.Tap("Canvas/Leave Battle/Box/Leave");
    EXPECT_EQ(game::GameManager::Instance->GetGameState(), game::GameState::GameEndLose);
    EXPECT_FALSE(s.Find("Canvas/Leave Battle")->activeInHierarchy());
}

TEST(Sides, TheHealthBarsOfTheTwoSidesDifferInPatternAsWellAsColour) {
    // The player's fill is solid, the enemy's is cut into segments: told apart without colour.
    const engine::AssetDatabase& db = testsupport::ShippedContent();
    auto gaps = [](const engine::Sprite& s) {
        int n = 0;
        const Pixel first = s.image->at(s.x, s.y);
        for (int x = s.x + 1; x < s.x + s.width; ++x) {
            const Pixel p = s.image->at(x, s.y);
            n += (p.r != first.r || p.g != first.g || p.b != first.b) ? 1 : 0;
        }
        return n;
    };
    auto fillOf = [&](const char* unitTemplate) -> const engine::Sprite* {
        const engine::GameObject* t = db.FindTemplate(unitTemplate);
        if (t == nullptr) return nullptr;
        const engine::Transform* fill = t->transform()->Find("HealthBar/Fill");
        return fill != nullptr ? fill->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite : nullptr;
    };
    const engine::Sprite* player = fillOf("templates/units/base_player");
    const engine::Sprite* enemy = fillOf("templates/units/base_enemy");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(gaps(*player), 0);
    EXPECT_GE(gaps(*enemy), 3);
}
