/*
 * Steps through the unlocks still waiting, alternating between a closed state with the summon
 * button and an open state with the loot. Init takes the list and enters the closed state through
 * HideReward, SummonReward opens one item, and HideReward either prepares the next or leaves for
 * the title screen. Throughout, currRewardIndex plus pendingPaymentCount equals the size of
 * newUnlocks_.
 */
#include "game/ui/UI_RewardScreen.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/progression/SO_Item.h"
#include "game/progression/UnlockManager.h"
#include "game/ui/LabelWriting.h"

namespace game {

void UI_RewardScreen::Init() {
    gameObject()->SetActive(true);
    newUnlocks_.clear();
    // Each reward stops waiting when it is opened: one left unopened (the game closed on this
    // screen) still waits next time.
    if (const UnlockManager* unlocks = UnlockManager::Instance.get()) newUnlocks_ = unlocks->GetLastUnlockList();
    currRewardIndex = 0;
    pendingPaymentCount = static_cast<int>(newUnlocks_.size());
    SetText(PendingPayment, std::to_string(pendingPaymentCount));
    // Doubles as the opening step: with nothing waiting it closes the screen at once.
    HideReward();
}

void UI_RewardScreen::ShowLoot(bool shown) {
    SetShown(LootName, shown);
    SetShown(LootDescription, shown);
    SetShown(LootIcon, shown);
    SetShown(LootRay, shown);
}

void UI_RewardScreen::HideReward() {
    // The count drops when an item is shown, so after the last one it is already 0 and this press
    // ends the screen. With two rewards it goes 2, 1, 0, and the second hide leaves.
    if (pendingPaymentCount <= 0) {
        if (GameManager* gm = GameManager::Instance.get()) gm->SetGameState(GameState::TitleScreen);
        gameObject()->SetActive(false);
        return;
    }
    ShowLoot(false);
    SetShown(BTN_SummonReward, true);
    SetShown(CircleCenterIcon, true);
    SetShown(BTN_HideReward, false);
}

void UI_RewardScreen::SummonReward() {
    // Guards the index against a summon after the last item.
    if (currRewardIndex >= static_cast<int>(newUnlocks_.size())) return;
    const SO_Item* item = newUnlocks_[static_cast<size_t>(currRewardIndex)];
    if (UnlockManager* unlocks = UnlockManager::Instance.get()) unlocks->CollectReward(item);
    // A null entry still takes its turn and lowers the count, but the labels and icon keep their
    // previous content.
    if (item != nullptr) {
        SetText(LootName, item->Name);
        SetText(LootDescription, item->Description);
        if (engine::ui::Image* icon = LootIcon.get()) icon->sprite = item->Icon;
    }
    ShowLoot(true);
    SetShown(BTN_SummonReward, false);
    SetShown(CircleCenterIcon, false);
    SetShown(BTN_HideReward, true);
    pendingPaymentCount -= 1;
    SetText(PendingPayment, std::to_string(pendingPaymentCount));
    currRewardIndex += 1;
}

void UI_RewardScreen::Describe(engine::TypeBuilder<UI_RewardScreen>& t) {
    t.Field("PendingPayment", &UI_RewardScreen::PendingPayment)
        .Field("LootIcon", &UI_RewardScreen::LootIcon)
        .Field("LootName", &UI_RewardScreen::LootName)
        .Field("LootDescription", &UI_RewardScreen::LootDescription)
        .Field("LootRay", &UI_RewardScreen::LootRay)
        .Field("BTN_SummonReward", &UI_RewardScreen::BTN_SummonReward)
        .Field("BTN_HideReward", &UI_RewardScreen::BTN_HideReward)
        .Field("CircleCenterIcon", &UI_RewardScreen::CircleCenterIcon)
        .Method("SummonReward", &UI_RewardScreen::SummonReward)
        .Method("HideReward", &UI_RewardScreen::HideReward);
}

}  // namespace game
