// The pages between battles on the shipped content, headless with the real font at the game's
// 540x1080: pressed through the pointer as a player does, checked in what the software renderer
// draws (the elements' pixels, not whole pictures), laid out within the screen with touch
// targets of at least 48 pixels and no text spilling out of its box.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/Input.h"
#include "engine/io/File.h"
#include "engine/render/Png.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStats.h"
#include "game/necromancer/NecromancerSpriteGroup.h"
#include "game/necromancer/Player.h"
#include "game/necromancer/SO_Necromancer.h"
#include "game/necromancer/SO_Player.h"
#include "game/overlord/SO_Overlord.h"
#include "game/persistence/GameSettings.h"
#include "game/persistence/SaveLoadSystem.h"
#include "game/powers/SO_Power.h"
#include "game/progression/UnlockManager.h"
#include "game/ui/UI_LeaveBattle.h"
#include "game/ui/UI_TitleScreen.h"
#include "game/units/HealthSystem.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"
#include "game/waves/WaveManager.h"
#include "tests/support/PlayableLayout.h"
#include "tests/support/SceneOnScreen.h"
#include "tests/support/ScenePointer.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempDataDir.h"

using engine::Pixel;
using engine::Rect;
using engine::Vector2;
using game::GameState;
using testsupport::CountPixels;

namespace {

struct Progress {
    int fame = 4;
    int wanted = 12;
    int skulls = 5000;
    bool endgameShown = true;
    int crisisDefeated = 1;
};

void WriteSave(const std::string& dir, const Progress& p) {
    game::SaveData d;
    d.FameLevel = p.fame;
    d.WantedLevel = p.wanted;
    d.Skulls = p.skulls;
    d.CrisisLevelDefeated = p.crisisDefeated;
    d.EndgameUnlockPanelShown = p.endgameShown;
    std::ofstream(dir + "/WightmoorSave") << game::SaveLoadSystem::Serialise(d);
}

// The game scene, started with a save of the given progress, on the title page.
struct Pages : testsupport::TempDataDir, testsupport::SceneOnScreen {
    game::Player* player = nullptr;
    game::GameManager* gm = nullptr;

    explicit Pages(const Progress& p = {}, int width = 540, int height = 1080)
        : TempDataDir("pages"), SceneOnScreen(Prepare(dataDir, p), {.seed = 5, .logEcho = false}, width, height) {
        Run(0.2);
        player = game::Player::Instance.get();
        gm = game::GameManager::Instance.get();
    }
    static std::string Prepare(const std::string& dir, const Progress& p) {
        WriteSave(dir, p);
        return "scenes/game";
    }
    engine::ui::RectTransform* Rt(const std::string& path) {
        engine::GameObject* go = Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go != nullptr ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
    }
    Rect ScreenRect(const std::string& path) { return Rt(path)->screenRect(); }
    std::string TextOf(const std::string& path) { return Find(path)->GetComponent<engine::ui::Text>()->text; }
    void Tap(const std::string& path) {
        ASSERT_TRUE(Shown(path)) << path;
        testsupport::TapAt(world, ScreenRect(path).center());
        world.Frame(1.0 / 60.0);  // the page's first frame (its cells are made then)
    }
    const engine::Image& Picture() {
        world.Frame(1.0 / 60.0);
        return screen.image();
    }
    // The last picture as a PNG in $WIGHTMOOR_KEEP_SHOTS, when that is set (to look at it).
    void KeepShot(const std::string& name) {
        if (const char* keep = std::getenv("WIGHTMOOR_KEEP_SHOTS")) engine::png::Save(std::string(keep) + "/" + name, screen.image());
    }
    // The n-th clone of a cell template under a container.
    engine::GameObject* Child(const std::string& path, size_t n) {
        std::vector<engine::GameObject*> live;
        for (engine::Transform* t : Find(path)->transform()->children()) {
            if (!t->gameObject()->IsDestroyed()) live.push_back(t->gameObject());
        }
        return n < live.size() ? live[n] : nullptr;
    }
    size_t ChildCount(const std::string& path, bool activeOnly = false) {
        size_t n = 0;
        for (engine::Transform* t : Find(path)->transform()->children()) {
            n += !t->gameObject()->IsDestroyed() && (!activeOnly || t->gameObject()->activeSelf()) ? 1 : 0;
        }
        return n;
    }
    // Gives the battle up as a player does: the battle's HELP button, then the help page's
    // surrender once its buttons take presses.
    void Surrender() {
        Tap("Canvas/Player HUD/Help");
        Run(0.5);
        Tap("Canvas/Help Page/Buttons/Surrender");
    }
    void TapObject(engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        testsupport::TapAt(world, go->GetComponent<engine::ui::RectTransform>()->screenRect().center());
    }
};

void ExpectPlayable(Pages& s, const std::string& pagePath, bool touch = true) {
    testsupport::ExpectPlayable(s.screen.image(), s.Find(pagePath), pagePath, touch);
}

const Pixel kGold{0xF2, 0xD9, 0x4A, 255};
const Pixel kMarkYellow{255, 235, 4, 255};
const Pixel kRing{0xB6, 0xFF, 0x7A, 255};
const std::string kTitle = "Canvas/Title Page/";

}  // namespace

TEST(TitlePage, FiguresByFameAndButtonsByProgress) {
    struct Case {
        Progress p;
        size_t figures;
        bool offerings, crisis;
    };
    const Case cases[] = {{{.fame = 3, .wanted = 11}, 4, false, false},
                          {{.fame = 4, .wanted = 12}, 5, true, true},
                          {{.fame = 7, .wanted = 20}, 8, true, true}};
    for (const Case& c : cases) {
        Pages s(c.p);
        SCOPED_TRACE("fame " + std::to_string(c.p.fame) + ", wanted " + std::to_string(c.p.wanted));
        ASSERT_EQ(s.gm->GetGameState(), GameState::TitleScreen);
        EXPECT_EQ(s.ChildCount("Battlefield/Necromancers", true), c.figures);
        EXPECT_EQ(s.Shown(kTitle + "Pages/Offerings"), c.offerings);
        EXPECT_EQ(s.Shown(kTitle + "Pages/Crisis"), c.crisis);
        EXPECT_TRUE(s.Shown(kTitle + "Pages/Renown"));
        EXPECT_FALSE(s.Shown("Battlefield/Graveyard/Sale Zone"));  // nothing to sell between battles
        // The first figure is selected on the first visit.
        EXPECT_EQ(s.TextOf(kTitle + "Character Info/Name"), "Mortis, the Cheerful Gravekeeper");
        s.Picture();
        ExpectPlayable(s, "Canvas/Title Page");
    }
}

TEST(TitlePage, AFigureIsPickedByTouchAndLeadsTheBattle) {
    Pages s;
    engine::GameObject* sable = s.Find("Battlefield/Necromancers/Sable");
    const engine::Vector3 at = sable->transform()->position();
    testsupport::TapAt(s.world, testsupport::OnScreen(s.world, {at.x, at.y + 0.9f}));
    EXPECT_EQ(s.TextOf(kTitle + "Character Info/Name").rfind("Sable", 0), 0u) << s.TextOf(kTitle + "Character Info/Name");
    // The ring stands under the figure: its green shows around the feet, not under the others.
    const engine::Image& img = s.Picture();
    const Vector2 feet = testsupport::OnScreen(s.world, {at.x, at.y});
    const int under = CountPixels(img, Rect{feet.x - 40, feet.y - 14, 80, 28}, kRing, 50);
    EXPECT_GT(under, 40);
    const engine::Vector3 mortis = s.Find("Battlefield/Necromancers/Mortis")->transform()->position();
    const Vector2 mortisFeet = testsupport::OnScreen(s.world, {mortis.x, mortis.y});
    EXPECT_LT(CountPixels(img, Rect{mortisFeet.x - 40, mortisFeet.y - 14, 80, 28}, kRing, 50), under / 3);
    // The select button sends it onto the field, leading the battle; the others leave.
    s.Tap(kTitle + "Start");
    EXPECT_EQ(s.gm->GetGameState(), GameState::GameStart);
    EXPECT_EQ(s.player->necromancerSprite(), sable->GetComponent<game::NecromancerSpriteGroup>());
    EXPECT_FALSE(s.Find("Battlefield/Necromancers/Mortis")->activeSelf());
    EXPECT_FALSE(s.Shown("Battlefield/Selection Circle"));
}

TEST(TitlePage, TheEndgameNoticeIsShownOnceEvenAcrossARestart) {
    std::string dir;
    {
        Pages s({.fame = 2, .wanted = 12, .endgameShown = false});
        EXPECT_TRUE(s.Shown(kTitle + "Endgame"));
        s.Tap(kTitle + "Endgame/Box/OK");
        EXPECT_FALSE(s.Shown(kTitle + "Endgame"));
        // Kept at once: the flag is on disk before any battle.
        game::SaveData onDisk;
        game::SaveLoadSystem::Deserialise(*engine::io::ReadTextFile(s.dataDir + "/WightmoorSave"), onDisk, nullptr);
        EXPECT_TRUE(onDisk.EndgameUnlockPanelShown);
        // Back from a battle, it stays hidden.
        s.Tap(kTitle + "Start");
        s.gm->SetGameState(GameState::GameEndLose);
        s.gm->SetGameState(GameState::TitleScreen);
        EXPECT_FALSE(s.Shown(kTitle + "Endgame"));
    }
    Pages again({.fame = 2, .wanted = 12, .endgameShown = true});
    EXPECT_FALSE(again.Shown(kTitle + "Endgame"));
}

TEST(OfferingPages, AnOfferIsBoughtAndItsMarkTurnsYellow) {
    Pages s({.skulls = 2500});
    s.Tap(kTitle + "Pages/Offerings");
    ASSERT_TRUE(s.Shown("Canvas/Offerings"));
    EXPECT_EQ(s.ChildCount("Canvas/Offerings/Grid"), 16u);  // a base minion and an evolution of each family
    EXPECT_EQ(s.TextOf("Canvas/Offerings/Skulls/Value"), "3500");  // fame level 2's and 4's skulls added
    s.TapObject(s.Child("Canvas/Offerings/Grid", 0)->transform()->Find("Press")->gameObject());
    ASSERT_TRUE(s.Shown("Canvas/Offerings/Upgrade"));
    EXPECT_EQ(s.TextOf("Canvas/Offerings/Upgrade/Offer/Cost"), "1000");
    EXPECT_EQ(s.TextOf("Canvas/Offerings/Upgrade/Body/Content/Card/Name"), "Shambler");
    ExpectPlayable(s, "Canvas/Offerings");
    const std::string mark = "Canvas/Offerings/Upgrade/Body/Content/Levels/Level 1/Mark";
    EXPECT_LT(CountPixels(s.Picture(), s.ScreenRect(mark), kMarkYellow, 30), 20);
    s.Tap("Canvas/Offerings/Upgrade/Offer");
    EXPECT_EQ(s.player->Skulls, 2500);
    EXPECT_EQ(s.player->GetMinionUpgradeLevel("shambler"), 1);
    EXPECT_EQ(s.TextOf("Canvas/Offerings/Upgrade/Body/Content/Card/Name"), "Shambler +1");  // as it is summoned now
    EXPECT_GT(CountPixels(s.Picture(), s.ScreenRect(mark), kMarkYellow, 30), 100);
    // The next price is shown, and too few skulls are said in words.
    EXPECT_EQ(s.TextOf("Canvas/Offerings/Upgrade/Offer/Cost"), "2000");
    s.Tap("Canvas/Offerings/Upgrade/Offer");
    EXPECT_EQ(s.player->Skulls, 500);
    EXPECT_FALSE(s.Find("Canvas/Offerings/Upgrade/Offer")->GetComponent<engine::ui::Button>()->interactable);
    EXPECT_EQ(s.TextOf("Canvas/Offerings/Upgrade/Hint"), "2500 more skulls needed.");
    // The reset asks, then gives back everything paid.
    s.Tap("Canvas/Offerings/Upgrade/Close");
    s.Tap("Canvas/Offerings/Reset");
    ASSERT_TRUE(s.Shown("Canvas/Offerings/Confirm"));
    s.Tap("Canvas/Offerings/Confirm/Box/Yes");
    EXPECT_EQ(s.player->Skulls, 3500);
}

TEST(RenownPage, EveryFameLevelWithItsRewardsBlackUntilReached) {
    Pages s({.fame = 4});
    s.Tap(kTitle + "Pages/Renown");
    ASSERT_TRUE(s.Shown("Canvas/Renown"));
    EXPECT_EQ(s.TextOf("Canvas/Renown/Fame/Level"), "~4~");
    EXPECT_EQ(s.ChildCount("Canvas/Renown/Track/Content"), 8u);
    s.Run(1.2);  // the glide to the player's level
    ExpectPlayable(s, "Canvas/Renown");
    // A reached level's necromancer in colour, one not reached yet as a black shape.
    auto icon = [&](size_t level) {
        engine::GameObject* group = s.Child("Canvas/Renown/Track/Content", level);
        return group->transform()->Find("Rewards")->children().front()->gameObject()->transform()->Find("Icon")->gameObject();
    };
    EXPECT_EQ(icon(4)->GetComponent<engine::ui::Image>()->color, engine::Color::white());
    EXPECT_EQ(icon(5)->GetComponent<engine::ui::Image>()->color, engine::Color::black());
    const engine::Image& img = s.Picture();
    const Rect fifth = icon(5)->GetComponent<engine::ui::RectTransform>()->screenRect();
    EXPECT_GT(CountPixels(img, fifth, Pixel{0, 0, 0, 255}, 12), 60);
    // Eight necromancers, the sixteen minion types with a fame level (base minions and evolutions),
    // six artifacts and four rewards of skulls.
    size_t rewards = 0;
    for (size_t level = 0; level < 8; ++level) {
        rewards += s.Child("Canvas/Renown/Track/Content", level)->transform()->Find("Rewards")->children().size();
    }
    EXPECT_EQ(rewards, 34u);
}

TEST(RenownPage, AtTheTopFameLevelTheBarIsFull) {
    Pages s({.fame = 7});
    s.Tap(kTitle + "Pages/Renown");
    EXPECT_EQ(s.TextOf("Canvas/Renown/Fame/XP"), "MAX RENOWN!");
    EXPECT_FLOAT_EQ(s.Find("Canvas/Renown/Fame/Bar")->GetComponent<engine::ui::Slider>()->value, 1.0f);
}

TEST(RewardScreen, WhatWaitsIsRevealedOneAtATimeThenTheScreenCloses) {
    Pages s({.fame = 4});
    auto* unlocks = game::UnlockManager::Instance.get();
    const size_t waiting = unlocks->GetLastUnlockList().size();
    ASSERT_GT(waiting, 0u);  // fame levels 0 to 4 brought artifacts and skulls
    ASSERT_TRUE(s.Shown(kTitle + "Rewards/Badge"));
    s.Tap(kTitle + "Rewards");
    ASSERT_TRUE(s.Shown("Canvas/Reward Screen"));
    EXPECT_EQ(s.TextOf("Canvas/Reward Screen/Pending/Value"), std::to_string(waiting));
    ExpectPlayable(s, "Canvas/Reward Screen");
    for (size_t i = 0; i < waiting; ++i) {
        s.Tap("Canvas/Reward Screen/Open");
        EXPECT_FALSE(s.TextOf("Canvas/Reward Screen/Loot Name").empty());
        EXPECT_GT(CountPixels(s.Picture(), s.ScreenRect("Canvas/Reward Screen/Loot Name"), kGold, 40), 100);
        s.Tap("Canvas/Reward Screen/Next");
    }
    EXPECT_FALSE(s.Shown("Canvas/Reward Screen"));
    EXPECT_FALSE(s.Shown(kTitle + "Rewards"));
    EXPECT_FALSE(unlocks->HasRewardToCollect());
}

TEST(CrisisPage, PlusAndMinusWithTheSkullBonus) {
    Pages s({.wanted = 12});
    s.Tap(kTitle + "Pages/Crisis");
    ASSERT_TRUE(s.Shown("Canvas/Crisis"));
    EXPECT_EQ(s.TextOf("Canvas/Crisis/Level/Value"), "0");
    EXPECT_EQ(s.TextOf("Canvas/Crisis/Bonus/Value"), "+0%");
    ExpectPlayable(s, "Canvas/Crisis");
    EXPECT_GT(CountPixels(s.Picture(), s.ScreenRect("Canvas/Crisis/Title"), Pixel{0xF2, 0xA3, 0x3A, 255}, 40), 300);
    s.Tap("Canvas/Crisis/Level/Lower");  // at 0 it stays 0
    EXPECT_EQ(s.TextOf("Canvas/Crisis/Level/Value"), "0");
    s.Tap("Canvas/Crisis/Close");
    EXPECT_FALSE(s.Shown("Canvas/Crisis"));
}

TEST(OverlordPage, LockedSilhouettesAndAHeldUnlockThatPays) {
    Pages s({.skulls = 2000});
    s.Tap(kTitle + "Pages/Overlords");
    ASSERT_TRUE(s.Shown("Canvas/Overlords"));
    EXPECT_FALSE(s.Shown(kTitle + "Start"));  // the title page stands aside
    ASSERT_EQ(s.ChildCount("Canvas/Overlords/Grid"), 4u);
    const int skulls = s.player->Skulls;
    auto cell = [&](size_t n) { return s.Child("Canvas/Overlords/Grid", n); };
    auto iconRect = [&](size_t n) { return cell(n)->transform()->Find("Icon")->gameObject()->GetComponent<engine::ui::RectTransform>()->screenRect(); };
    const engine::Image& img = s.Picture();
    // The Bone Tyrant is a black shape with a padlock; the free Grave Warden shows its colours.
    EXPECT_GT(CountPixels(img, iconRect(2), Pixel{0, 0, 0, 255}, 12), 200);
    EXPECT_LT(CountPixels(img, iconRect(0), Pixel{0, 0, 0, 255}, 12), 50);
    s.TapObject(cell(2));
    ASSERT_TRUE(s.Shown("Canvas/Overlords/Unlock"));
    EXPECT_EQ(s.TextOf("Canvas/Overlords/Unlock/Cost/Value"), "1500");
    ExpectPlayable(s, "Canvas/Overlords");
    const Vector2 button = s.ScreenRect("Canvas/Overlords/Unlock").center();
    // Let go early: nothing unlocked, the bar gone.
    testsupport::HoldAt(s.world, button, 0.6);
    EXPECT_FALSE(game::UnlockManager::Instance->IsUnlock("bone_tyrant"));
    EXPECT_FALSE(s.Shown("Canvas/Overlords/Unlock/Bar"));
    EXPECT_EQ(s.player->Skulls, skulls);
    // Held to the end: paid and unlocked, in colour at once.
    testsupport::HoldAt(s.world, button, 1.7);
    EXPECT_TRUE(game::UnlockManager::Instance->IsUnlock("bone_tyrant"));
    EXPECT_EQ(s.player->Skulls, skulls - 1500);
    EXPECT_FALSE(s.Shown("Canvas/Overlords/Unlock"));
    EXPECT_LT(CountPixels(s.Picture(), iconRect(2), Pixel{0, 0, 0, 255}, 12), 50);
    // A second press on it leads the battle with it.
    s.TapObject(cell(2));
    EXPECT_EQ(s.gm->GetGameState(), GameState::GameStart);
    EXPECT_EQ(s.player->GetOverlordData()->UID, "bone_tyrant");
}

TEST(OverlordPage, TooFewSkullsSayWhyAndTheHoldDoesNothing) {
    Pages s({.fame = 0, .skulls = 100});
    s.Tap(kTitle + "Pages/Overlords");
    s.TapObject(s.Child("Canvas/Overlords/Grid", 2));
    testsupport::HoldAt(s.world, s.ScreenRect("Canvas/Overlords/Unlock").center(), 1.7);
    EXPECT_FALSE(game::UnlockManager::Instance->IsUnlock("bone_tyrant"));
    EXPECT_EQ(s.TextOf("Canvas/Overlords/Hint"), "Not enough skulls: 1400 more needed.");
    EXPECT_FALSE(s.Shown("Canvas/Overlords/Unlock/Bar"));
}

TEST(ArtifactPage, UnlockedArtifactsAreEquippedIntoSlotsAndSwitchedOnInBattle) {
    Pages s({.fame = 4});
    s.Tap(kTitle + "Pages/Artifacts");
    ASSERT_TRUE(s.Shown("Canvas/Artifacts"));
    EXPECT_EQ(s.ChildCount("Canvas/Artifacts/Grid"), 6u);
    EXPECT_EQ(s.ChildCount("Canvas/Artifacts/Grid", true), 4u);  // fame levels 0, 1, 3 and 4 brought one each
    EXPECT_EQ(s.ChildCount("Canvas/Artifacts/Slots"), 3u);
    engine::GameObject* first = s.Child("Canvas/Artifacts/Grid", 0);
    s.TapObject(first);
    EXPECT_NE(s.TextOf("Canvas/Artifacts/Description").find("Gravedigger's Purse"), std::string::npos);
    s.TapObject(first);
    ASSERT_TRUE(game::UnlockManager::Instance->IsEquipped("gravediggers_purse"));
    ExpectPlayable(s, "Canvas/Artifacts");
    const Rect slot = s.Child("Canvas/Artifacts/Slots", 0)->GetComponent<engine::ui::RectTransform>()->screenRect();
    EXPECT_GT(CountPixels(s.Picture(), slot, Pixel{0x6B, 0x8C, 0x4A, 255}, 12), 500);  // the used slot's green
    // In battle it acts: the purse's essence arrives at the start.
    s.Tap("Canvas/Artifacts/Close");
    const float before = s.player->PlayerDefaultData->StartingEssencePerFameLevel * 4;
    s.Tap(kTitle + "Start");
    EXPECT_GE(s.player->essence, before + 60.0f - 0.01f);
}

TEST(ResultsPage, ABattleIsPaidShownAndLeft) {
    Pages s({.fame = 4, .wanted = 12});
    s.Tap(kTitle + "Start");
    s.Run(2.0);
    s.Surrender();
    ASSERT_TRUE(s.Shown("Canvas/End Screen"));
    EXPECT_TRUE(s.Shown("Canvas/End Screen/Defeat"));
    EXPECT_FALSE(s.Shown("Canvas/End Screen/Victory"));
    EXPECT_TRUE(s.Shown("Canvas/End Screen/Body/Content/Crisis"));  // wanted level 12
    EXPECT_EQ(s.TextOf("Canvas/End Screen/Body/Content/Boss/Duration"), "00:02");
    ExpectPlayable(s, "Canvas/End Screen");
    EXPECT_GT(CountPixels(s.Picture(), s.ScreenRect("Canvas/End Screen/Defeat"), Pixel{0xFF, 0x6B, 0x7A, 255}, 40), 500);
    s.Tap("Canvas/End Screen/Continue");
    if (s.gm->GetGameState() != GameState::TitleScreen) s.Tap("Canvas/End Screen/Continue");
    EXPECT_EQ(s.gm->GetGameState(), GameState::TitleScreen);
    EXPECT_TRUE(s.Shown(kTitle + "Start"));
}

TEST(PagesOnScreen, TextsFitTheirBoxesInSmallerWindows) {
    // At these sizes the buttons are smaller than 48 pixels; the texts must still fit (the
    // smallest is the least a phone's letterbox makes of the view).
    for (int width : {360, 270}) {
        SCOPED_TRACE(std::to_string(width) + " wide");
        Pages s({.fame = 7, .wanted = 20}, width, 2 * width);
        s.Picture();
        ExpectPlayable(s, "Canvas/Title Page", false);
        for (const char* page : {"Renown", "Offerings", "Artifacts", "Overlords", "Crisis"}) {
            s.Tap(kTitle + "Pages/" + page);
            s.Run(0.1);
            s.Picture();
            ExpectPlayable(s, std::string("Canvas/") + page, false);
            s.TapObject(s.Find(std::string("Canvas/") + page + "/Close"));
        }
        // The help page and the credits, closed by the back key.
        for (const char* button : {"Help", "Credits"}) {
            s.Tap(kTitle + "Corners/" + button);
            s.Run(0.1);
            s.Picture();
            s.KeepShot(std::string(button) + "-" + std::to_string(width) + ".png");
            ExpectPlayable(s, std::string(button) == "Help" ? "Canvas/Help Page" : "Canvas/Credits", false);
            testsupport::BackAt(s.world);
        }
    }
}

TEST(RewardPopup, ABattleThatRaisedTheFameShowsWhatTheNewLevelsBring) {
    Pages s({.fame = 2, .wanted = 3});
    auto fight = [&](int fameAfter) {
        s.Tap(kTitle + "Start");
        s.player->FameLevel = fameAfter;  // as the results page pays a battle's renown
        s.Surrender();
        s.player->FameLevel = fameAfter;
        for (int i = 0; i < 2 && s.gm->GetGameState() != GameState::TitleScreen; ++i) s.Tap("Canvas/End Screen/Continue");
    };
    fight(2);
    EXPECT_FALSE(s.Shown("Canvas/Reward Popup"));  // nothing raised, nothing told
    fight(4);
    ASSERT_TRUE(s.Shown("Canvas/Reward Popup"));
    // Levels 3 and 4 only: their two necromancers and the minion types those levels bring.
    EXPECT_EQ(s.ChildCount("Canvas/Reward Popup/Sheet/Necromancers"), 2u);
    EXPECT_EQ(s.ChildCount("Canvas/Reward Popup/Sheet/Minions"), 4u);
    EXPECT_EQ(s.TextOf("Canvas/Reward Popup/Sheet/Essence/Value"), "40");
    ExpectPlayable(s, "Canvas/Reward Popup");
    s.Tap("Canvas/Reward Popup/Sheet/OK");
    EXPECT_FALSE(s.Shown("Canvas/Reward Popup"));
    EXPECT_EQ(s.ChildCount("Canvas/Reward Popup/Sheet/Minions"), 0u);  // cleaned up when hidden
}

// The whole loop on the shipped content: from the title page a battle is fought and won (its
// boss struck down, its death sequence played out), the results page pays it, and back on the
// title page the save on disk holds the new wanted level and the skulls.
TEST(WholeLoop, TitleBattleWonResultsTitleAndTheSaveOnDisk) {
    Pages s({.fame = 1, .wanted = 1, .skulls = 0});
    s.Tap(kTitle + "Start");
    ASSERT_EQ(s.gm->GetGameState(), GameState::GameStart);
    s.Run(20.0);  // the first armies march
    game::WaveManager* waves = game::WaveManager::Instance.get();
    ASSERT_NE(waves->GetBoss(), nullptr);
    const std::string bossName = waves->bossData()->Name;
    waves->GetBoss()->Health->ForceKill();
    for (int i = 0; i < 30 && s.gm->GetGameState() == GameState::GameStart; ++i) s.Run(0.5);
    ASSERT_EQ(s.gm->GetGameState(), GameState::GameEndWin);
    ASSERT_TRUE(s.Shown("Canvas/End Screen/Victory"));
    EXPECT_EQ(s.TextOf("Canvas/End Screen/Body/Content/Boss/Name"), bossName);
    EXPECT_TRUE(s.Shown("Canvas/End Screen/Body/Content/Boss/Icon"));
    const int kills = game::GameStats::Instance->TotalKills;
    EXPECT_GT(kills, 0);
    EXPECT_EQ(s.TextOf("Canvas/End Screen/Body/Content/Skulls/Value"), std::to_string(kills));  // crisis level 0
    s.Tap("Canvas/End Screen/Continue");
    if (s.gm->GetGameState() != GameState::TitleScreen) s.Tap("Canvas/End Screen/Continue");
    ASSERT_EQ(s.gm->GetGameState(), GameState::TitleScreen);
    game::SaveData onDisk;
    ASSERT_EQ(game::SaveLoadSystem::Deserialise(*engine::io::ReadTextFile(s.dataDir + "/WightmoorSave"), onDisk, nullptr),
              game::SaveLoadSystem::ReadStatus::Ok);
    EXPECT_EQ(onDisk.WantedLevel, 2);
    EXPECT_EQ(onDisk.Skulls, s.player->Skulls);
    EXPECT_GE(onDisk.Skulls, kills);
}

TEST(CrisisPage, TheHighestLevelTurnsThePageRedAndTheArmiesAreSaid) {
    Pages s({.wanted = 12, .crisisDefeated = 20});
    const size_t steps = game::WaveManager::Instance->EliteWaves.size();
    ASSERT_GT(steps, 1u);
    s.Tap(kTitle + "Pages/Crisis");
    for (size_t i = 0; i < steps + 2; ++i) s.Tap("Canvas/Crisis/Level/Raise");
    EXPECT_EQ(s.TextOf("Canvas/Crisis/Level/Value"), std::to_string(steps));  // no higher than the steps
    EXPECT_TRUE(s.Shown("Canvas/Crisis/Highest"));
    EXPECT_FALSE(s.TextOf("Canvas/Crisis/Army").empty());
    ExpectPlayable(s, "Canvas/Crisis");
    const Pixel red{0xFF, 0x3B, 0x3B, 255}, orange{0xF2, 0xA3, 0x3A, 255};
    EXPECT_GT(CountPixels(s.Picture(), s.ScreenRect("Canvas/Crisis/Title"), red, 30), 300);
    s.Tap("Canvas/Crisis/Level/Lower");
    EXPECT_FALSE(s.Shown("Canvas/Crisis/Highest"));
    const engine::Image& img = s.Picture();
    EXPECT_GT(CountPixels(img, s.ScreenRect("Canvas/Crisis/Title"), orange, 30), 300);
    EXPECT_LT(CountPixels(img, s.ScreenRect("Canvas/Crisis/Title"), red, 30), 30);
    // The page plays its own tune, and closing it brings the title's back.
    const auto* music = s.Find("Music")->GetComponent<engine::AudioSource>();
    s.Run(1.2);
    EXPECT_EQ(music->clip, testsupport::ShippedContent().Get<engine::AudioClip>("music/crisis"));
    s.Tap("Canvas/Crisis/Close");
    s.Run(1.2);
    EXPECT_EQ(music->clip, testsupport::ShippedContent().Get<engine::AudioClip>("music/title"));
}

namespace {

const std::string kOptions = "Canvas/Options/Sheet/";

// Every element shown under the page lies within the screen.
// Within the view, except what a scrolling list or a clipped box holds: that is seen through
// its window, which must be within the view itself.
void ExpectInView(Pages& s, const std::string& pagePath) {
    const Rect screen{0, 0, static_cast<float>(s.screen.image().width), static_cast<float>(s.screen.image().height)};
    std::function<void(engine::GameObject*, const std::string&)> walk = [&](engine::GameObject* go, const std::string& at) {
        if (!go->activeSelf() || go->IsDestroyed()) return;
        if (auto* rt = go->GetComponent<engine::ui::RectTransform>()) {
            const Rect r = rt->screenRect();
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= screen.xMax() + 0.5f && r.yMax() <= screen.yMax() + 0.5f)
                << at << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        }
        if (go->GetComponent<engine::ui::RectMask>() != nullptr) return;
        for (engine::Transform* c : go->transform()->children()) walk(c->gameObject(), at + "/" + c->gameObject()->name());
    };
    walk(s.Find(pagePath), pagePath);
}

float MixerDb(Pages& s, const char* parameter) {
    float db = 1234.0f;
    s.world.GetSystem<engine::AudioMixer>().GetFloat(parameter, db);
    return db;
}

const std::string kHelp = "Canvas/Help Page/";

const engine::AudioClip* Music(Pages& s) { return s.gm->AudioSource_BGM->clip; }
const engine::AudioClip* Clip(const char* id) { return testsupport::ShippedContent().Get<engine::AudioClip>(id); }

// Opens the help page through a button and waits until its buttons take presses.
void OpenHelp(Pages& s, const std::string& button) {
    s.Tap(button);
    ASSERT_TRUE(s.Shown("Canvas/Help Page"));
    s.Run(0.5);
}

}  // namespace

TEST(OptionsPage, OpenedFromTheTitlePageEveryControlWorksAndThePageFitsAtEverySize) {
    Pages s;
    s.Tap(kTitle + "Corners/Options");
    s.Run(0.3);
    ASSERT_TRUE(s.Shown("Canvas/Options"));
    EXPECT_EQ(s.world.time().timeScale, 0.0f);  // the page pauses the game
    s.Picture();
    ExpectPlayable(s, "Canvas/Options");
    EXPECT_EQ(s.TextOf(kOptions + "Music volume/Value"), "0 dB");

    // A press at seven tenths of the bar sets -12 dB, shown and heard.
    const Rect area = s.ScreenRect(kOptions + "Music volume/Bar/Area");
    testsupport::TapAt(s.world, {area.x + area.width * 0.7f, area.center().y});
    s.world.Frame(1.0 / 60.0);
    EXPECT_EQ(s.TextOf(kOptions + "Music volume/Value"), "-12 dB");
    EXPECT_EQ(MixerDb(s, "MusicVolume"), -12.0f);
    // The bottom of the sound bar is silence.
    const Rect sound = s.ScreenRect(kOptions + "Sound volume/Bar");
    testsupport::TapAt(s.world, {sound.x + 2, sound.center().y});
    s.world.Frame(1.0 / 60.0);
    EXPECT_EQ(s.TextOf(kOptions + "Sound volume/Value"), "Silent");
    EXPECT_EQ(MixerDb(s, "SFXVolume"), -80.0f);
    // The music switch mutes on top of the volume; the focus switch is on at first.
    s.Tap(kOptions + "Music Toggle");
    EXPECT_TRUE(s.gm->isMusicMuted());
    EXPECT_EQ(MixerDb(s, "MusicVolume"), -80.0f);
    auto* focus = s.Find(kOptions + "Focus Toggle")->GetComponent<engine::ui::Toggle>();
    EXPECT_TRUE(focus->isOn);
    s.Tap(kOptions + "Focus Toggle");
    EXPECT_FALSE(game::GameSettings::Instance->pauseOnFocusLoss());

    // Each size: one box checked (a mark, not a colour), and every element grows by the scale
    // and stays on the screen of a phone held upright.
    const Rect close100 = s.ScreenRect(kOptions + "Close");
    const Rect title100 = s.ScreenRect(kOptions + "Title");
    for (int percent : {125, 150, 100}) {
        SCOPED_TRACE(percent);
        s.Tap(kOptions + "Scales/Scale " + std::to_string(percent));
        s.Run(0.05);
        EXPECT_EQ(game::GameSettings::Instance->interfaceScale(), percent);
        const float k = static_cast<float>(percent) / 100.0f;
        EXPECT_FLOAT_EQ(s.world.GetSystem<engine::ui::UISystem>().interfaceScale(), k);
        const engine::Image& img = s.Picture();
        for (int other : {100, 125, 150}) {
            const std::string box = kOptions + "Scales/Scale " + std::to_string(other) + "/Box";
            EXPECT_EQ(s.Find(kOptions + "Scales/Scale " + std::to_string(other))->GetComponent<engine::ui::Toggle>()->isOn,
                      other == percent) << other;
            const int marked = CountPixels(img, s.ScreenRect(box), Pixel{0x6F, 0xD3, 0x5A, 255}, 20);
            if (other == percent) EXPECT_GT(marked, 100) << other;
            else EXPECT_EQ(marked, 0) << other;
        }
        const Rect close = s.ScreenRect(kOptions + "Close");
        EXPECT_NEAR(close.width, close100.width * k, 1.0f);
        EXPECT_NEAR(close.height, close100.height * k, 1.0f);
        EXPECT_NEAR(s.ScreenRect(kOptions + "Title").height, title100.height * k, 1.0f);
        ExpectPlayable(s, "Canvas/Options");
        ExpectInView(s, "Canvas/Options");
    }

    // Closing gives the title screen its time back.
    s.Tap(kOptions + "Close");
    s.Run(0.3);
    EXPECT_FALSE(s.Shown("Canvas/Options"));
    EXPECT_EQ(s.world.time().timeScale, 1.0f);
}

TEST(OptionsPage, ThePagesBetweenBattlesFitAtTheLargestSize) {
    // 150 % on the smallest view a phone's letterbox leaves: texts fit and nothing leaves the screen.
    for (int width : {540, 270}) {
        SCOPED_TRACE(std::to_string(width) + " wide");
        Pages s({.fame = 7, .wanted = 20}, width, 2 * width);
        game::GameSettings::Instance->SetInterfaceScale(150);
        s.Run(0.05);
        s.Picture();
        ExpectPlayable(s, "Canvas/Title Page", false);
        ExpectInView(s, "Canvas/Title Page");
        for (const char* page : {"Renown", "Offerings", "Artifacts", "Overlords", "Crisis"}) {
            SCOPED_TRACE(page);
            s.Tap(kTitle + "Pages/" + page);
            s.Run(0.1);
            s.Picture();
            ExpectPlayable(s, std::string("Canvas/") + page, false);
            s.TapObject(s.Find(std::string("Canvas/") + page + "/Close"));
            s.Run(0.1);
        }
        // The help page, the credits and the options, closed by the back key.
        for (const auto& [button, page] : {std::pair{"Help", "Help Page"}, {"Credits", "Credits"}, {"Options", "Options"}}) {
            SCOPED_TRACE(page);
            s.Tap(kTitle + "Corners/" + button);
            s.Run(0.3);
            s.Picture();
            ExpectPlayable(s, std::string("Canvas/") + page, false);
            ExpectInView(s, std::string("Canvas/") + page);
            testsupport::BackAt(s.world);
            s.Run(0.3);
        }
    }
}

TEST(PagesOnScreen, EveryBattlePageFitsAtTheLargestSizeInTheSmallestView) {
    // A battle's interface, each of its pages opened as a player opens them, at 150 % in the
    // full view and the smallest a phone's letterbox leaves: every text fits its box, with the
    // figures at six digits, and nothing leaves the view.
    for (int width : {540, 270}) {
        SCOPED_TRACE(std::to_string(width) + " wide");
        Pages s({.fame = 7, .wanted = 20}, width, 2 * width);
        game::GameSettings::Instance->SetInterfaceScale(150);
        s.Run(0.05);
        s.Tap(kTitle + "Start");
        s.Run(1.0);
        ASSERT_EQ(s.gm->GetGameState(), GameState::GameStart);
        s.player->essence = 999999;
        s.player->currLevelCost = s.player->currCircleCost = 0;  // the buttons below still take their press
        s.player->UpdateLevelUI();
        s.player->UpdateCircleUI();
        auto sixDigits = [&] {
            for (const char* text : {"Canvas/Wave HUD/Balance/Enemy Count", "Canvas/Wave HUD/Balance/Minion Count",
                                     "Canvas/Player HUD/Bottom Bar/Summon Circle/Price/Text",
                                     "Canvas/Player HUD/Bottom Bar/Reroll/Price/Text",
                                     "Canvas/Player HUD/Bottom Bar/Level Up/Price/Text"}) {
                if (engine::GameObject* go = s.Find(text)) go->GetComponent<engine::ui::Text>()->text = "999999";
            }
            s.Find("Canvas/Wave HUD/Boss Health")->GetComponent<engine::ui::Text>()->text = "999999 / 999999 (100%)";
            s.Find("Canvas/Wave HUD/Boss Name")->GetComponent<engine::ui::Text>()->text = "The Captain of the Watch";
        };
        struct Step {
            const char* what;
            std::function<void()> open;
            std::vector<std::string> pages;
            std::function<void()> check = [] {};
        };
        const std::string hud = "Canvas/Player HUD/";
        const Step steps[] = {
            {"the battle", [] {}, {"Canvas/Player HUD", "Canvas/Wave HUD"}, [&] {
                 // The boss's name and its health share a row: neither runs into the other.
                 const Rect name = s.ScreenRect("Canvas/Wave HUD/Boss Name"), health = s.ScreenRect("Canvas/Wave HUD/Boss Health");
                 EXPECT_LE(name.xMax(), health.x + 0.5f);
             }},
            {"the circle panel", [&] { s.Tap(hud + "Bottom Bar/Summon Circle"); }, {"Canvas/Player HUD"}},
            {"the mutation offer", [&] { s.Tap(hud + "Bottom Bar/Level Up"); }, {"Canvas/Mutations/Offer"}},
            {"the tome", [&] {
                 s.Tap("Canvas/Mutations/Offer/Sheet/Choices/List/Mutation Card");
                 s.Run(0.3);
                 s.Tap(hud + "Tome");
             }, {"Canvas/Mutations/Tome"}},
            {"the help page", [&] {
                 s.Tap("Canvas/Mutations/Tome/Sheet/Close");
                 s.Run(0.3);
                 OpenHelp(s, hud + "Help");
             }, {"Canvas/Help Page"}},
            {"the leave question", [&] {
                 testsupport::BackAt(s.world);  // closes the help page
                 testsupport::BackAt(s.world);
             }, {"Canvas/Leave Battle"}},
            {"the results", [&] {
                 s.Tap("Canvas/Leave Battle/Box/Leave");
                 s.Run(1.0);
             }, {"Canvas/End Screen"}},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.open();
            s.Run(0.3);
            sixDigits();
            s.Picture();
            s.KeepShot(std::string("battle-150-") + std::to_string(width) + "-" + step.what + ".png");
            for (const std::string& page : step.pages) {
                ASSERT_TRUE(s.Shown(page)) << page;
                ExpectPlayable(s, page, false);
                ExpectInView(s, page);
            }
            step.check();
        }
    }
}

TEST(OptionsPage, TheBackKeyClosesItBeforeAnythingElse) {
    Pages s;
    s.Tap(kTitle + "Corners/Options");
    testsupport::BackAt(s.world);
    s.Run(0.3);
    EXPECT_FALSE(s.Shown("Canvas/Options"));
    EXPECT_EQ(s.world.GetSystem<engine::Input>().backgroundRequests(), 0);  // the game stays in front
    testsupport::BackAt(s.world);  // and then the key does what it did
    EXPECT_EQ(s.world.GetSystem<engine::Input>().backgroundRequests(), 1);
    EXPECT_EQ(s.world.time().timeScale, 1.0f);
}

TEST(OptionsPage, OpenedFromTheHelpPageItClosesBackOntoItStillPaused) {
    Pages s;
    OpenHelp(s, kTitle + "Corners/Help");
    s.Tap(kHelp + "Buttons/Options");
    s.Run(0.3);
    ASSERT_TRUE(s.Shown("Canvas/Options"));
    s.Picture();
    ExpectPlayable(s, "Canvas/Options");
    s.Tap(kOptions + "Close");
    s.Run(0.3);
    EXPECT_FALSE(s.Shown("Canvas/Options"));
    EXPECT_TRUE(s.Shown("Canvas/Help Page"));
    EXPECT_EQ(s.world.time().timeScale, 0.0f);  // the help page still holds its pause
}

TEST(OptionsPage, OverAPausedGameClosingLeavesItPaused) {
    Pages s;
    s.gm->PauseGame();  // as edit mode, an offer or another page would
    s.Tap(kTitle + "Corners/Options");
    s.Tap(kOptions + "Close");
    s.Run(0.3);
    EXPECT_FALSE(s.Shown("Canvas/Options"));
    EXPECT_EQ(s.world.time().timeScale, 0.0f);
}

TEST(HelpPage, OnTheTitleItShowsTheRulesAloneAFreshCopyEachTimeAndGivesTheMusicBack) {
    Pages s({.fame = 3, .wanted = 3});
    s.Run(1.2);
    const engine::AudioClip* title = Music(s);
    ASSERT_EQ(title, Clip("music/title"));
    OpenHelp(s, kTitle + "Corners/Help");
    EXPECT_EQ(s.world.time().timeScale, 0.0f);
    EXPECT_FALSE(s.Shown(kHelp + "Buttons/Surrender"));
    EXPECT_FALSE(s.Shown(kHelp + "Battle"));
    EXPECT_TRUE(s.Shown(kHelp + "Welcome"));
    s.Run(1.0);
    EXPECT_EQ(Music(s), Clip("music/help"));
    s.Picture();
    s.KeepShot("help-title.png");
    ExpectPlayable(s, "Canvas/Help Page");
    // The rules are a page of their own in the scroll view; scrolled down, then closed.
    engine::Ref<engine::GameObject> first = s.Find(kHelp + "Rules/Rules");
    ASSERT_TRUE(first);
    EXPECT_GE(first->transform()->childCount(), 20);
    auto* scroll = s.Find(kHelp + "Rules")->GetComponent<engine::ui::ScrollRect>();
    EXPECT_EQ(scroll->content.get(), first->GetComponent<engine::ui::RectTransform>());
    scroll->SetNormalizedPosition({0, 0});
    s.Tap(kHelp + "Buttons/Close");
    EXPECT_FALSE(s.Shown("Canvas/Help Page"));
    EXPECT_EQ(s.world.time().timeScale, 1.0f);
    s.Run(1.2);
    EXPECT_EQ(Music(s), title);
    EXPECT_FALSE(first);  // thrown away with the page
    // Opened again: a new copy, at the top; the back key closes it as the close button does.
    OpenHelp(s, kTitle + "Corners/Help");
    engine::GameObject* second = s.Find(kHelp + "Rules/Rules");
    ASSERT_NE(second, nullptr);
    s.Picture();
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.0f);
    testsupport::BackAt(s.world);
    EXPECT_FALSE(s.Shown("Canvas/Help Page"));
    EXPECT_EQ(s.gm->GetGameState(), GameState::TitleScreen);
    s.Run(1.2);
    EXPECT_EQ(Music(s), title);
}

TEST(HelpPage, InABattleItShowsTheNecromancerAndTheTotalsAndHoldsEveryOtherPause) {
    Pages s({.fame = 3, .wanted = 3});
    s.Tap(kTitle + "Start");
    s.Run(1.5);
    const engine::AudioClip* battle = Music(s);
    OpenHelp(s, "Canvas/Player HUD/Help");
    EXPECT_EQ(s.world.time().timeScale, 0.0f);
    EXPECT_TRUE(s.Shown(kHelp + "Buttons/Surrender"));
    ASSERT_TRUE(s.Shown(kHelp + "Battle"));
    const game::SO_Necromancer* necromancer = s.player->necromancerData();
    ASSERT_NE(necromancer, nullptr);
    EXPECT_EQ(s.TextOf(kHelp + "Battle/Name"), necromancer->Name);
    EXPECT_EQ(s.TextOf(kHelp + "Battle/Power"), necromancer->PowerData->Description);
    EXPECT_EQ(s.Find(kHelp + "Battle/Icon")->GetComponent<engine::ui::Image>()->sprite, necromancer->Icon);
    EXPECT_EQ(s.TextOf(kHelp + "Battle/Mutation Totals/Grid/Health/Value"), "+0.0%");
    const engine::Image& img = s.Picture();
    s.KeepShot("help-battle.png");
    EXPECT_GT(CountPixels(img, s.ScreenRect(kHelp + "Battle/Name"), kGold, 40), 100);
    ExpectPlayable(s, "Canvas/Help Page");
    // The back key's question asked meanwhile does not lift the page's pause when stayed.
    auto* leave = s.Find("Canvas/Leave Battle")->GetComponent<game::UI_LeaveBattle>();
    leave->Open();
    leave->Stay();
    EXPECT_EQ(s.world.time().timeScale, 0.0f);
    // The back key closes the page, not the battle, and the battle and its music go on.
    testsupport::BackAt(s.world);
    EXPECT_FALSE(s.Shown("Canvas/Help Page"));
    EXPECT_FALSE(s.Shown("Canvas/Leave Battle"));
    EXPECT_EQ(s.world.time().timeScale, 1.0f);
    s.Run(1.2);
    EXPECT_EQ(Music(s), battle);
    // In edit mode the page closes into edit mode's own pause.
    s.player->EnterEditMode();
    OpenHelp(s, "Canvas/Player HUD/Help");
    s.Tap(kHelp + "Buttons/Close");
    EXPECT_FALSE(s.Shown("Canvas/Help Page"));
    EXPECT_EQ(s.world.time().timeScale, 0.0f);
    EXPECT_EQ(s.gm->GetGameState(), GameState::GameStart);
}

TEST(HelpPage, SurrenderLosesTheBattleAndLeavesTheGameRunning) {
    Pages s({.fame = 3, .wanted = 3});
    s.Tap(kTitle + "Start");
    s.Run(1.0);
    OpenHelp(s, "Canvas/Player HUD/Help");
    s.Tap(kHelp + "Buttons/Surrender");
    EXPECT_EQ(s.gm->GetGameState(), GameState::GameEndLose);
    EXPECT_EQ(s.world.time().timeScale, 1.0f);
    EXPECT_FALSE(s.Shown("Canvas/Help Page"));
    EXPECT_TRUE(s.Shown("Canvas/End Screen/Defeat"));
    s.Run(1.2);
    EXPECT_EQ(Music(s), Clip("music/defeat"));
}

TEST(CreditsPage, FromTheTitleAndOverTheHelpPageClosedByTheBackKeyFirst) {
    Pages s({.fame = 3, .wanted = 3});
    s.Tap(kTitle + "Corners/Credits");
    ASSERT_TRUE(s.Shown("Canvas/Credits"));
    s.Run(0.5);
    s.Picture();
    s.KeepShot("credits.png");
    ExpectPlayable(s, "Canvas/Credits");
    engine::GameObject* text = s.Find("Canvas/Credits/Text/Credits Text");
    ASSERT_NE(text, nullptr);
    std::string all;
    for (engine::Transform* t : text->transform()->children()) all += t->gameObject()->GetComponent<engine::ui::Text>()->text + "\n";
    for (const char* needed : {"SDL2", "SDL2_ttf", "libpng", "CLI11", "DejaVu Sans", "GoogleTest", "Google Benchmark",
                               "zlib licence", "libpng licence", "BSD 3-clause licence", "Apache License 2.0",
                               "Bitstream Vera licence"}) {
        EXPECT_NE(all.find(needed), std::string::npos) << needed;
    }
    s.Tap("Canvas/Credits/Buttons/Close");
    EXPECT_FALSE(s.Shown("Canvas/Credits"));
    // Over the help page: the back key closes the credits, then the help page.
    OpenHelp(s, kTitle + "Corners/Help");
    s.Tap(kHelp + "Buttons/Credits");
    ASSERT_TRUE(s.Shown("Canvas/Credits"));
    testsupport::BackAt(s.world);
    EXPECT_FALSE(s.Shown("Canvas/Credits"));
    EXPECT_TRUE(s.Shown("Canvas/Help Page"));
    testsupport::BackAt(s.world);
    EXPECT_FALSE(s.Shown("Canvas/Help Page"));
    EXPECT_EQ(s.world.time().timeScale, 1.0f);
}
