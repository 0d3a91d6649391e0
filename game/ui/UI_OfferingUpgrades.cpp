/*
 * Shows the upgrade levels of one minion type and sells the next one for skulls.
 * ShowOfferingUpgrades stores the type and RefreshUI redraws everything from the player's current
 * skulls and level, leaving the price it displayed in cost. OnUpgradeClicked checks that price
 * against the player again before buying, then redraws this page and the offering page behind it.
 */
#include "game/ui/UI_OfferingUpgrades.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/GameConstants.h"
#include "game/flow/GameManager.h"
#include "game/necromancer/Player.h"
#include "game/progression/SO_MinionUpgrade.h"
#include "game/ui/LabelWriting.h"
#include "game/ui/UI_OfferingPage.h"
#include "game/ui/UI_OfferingUpgradeInfoPanel.h"
#include "game/ui/UI_RewardInfo.h"
#include "game/units/SO_Unit.h"

namespace game {

// The smaller of the game's cap and the number of upgrades in the data: a type with two upgrades
// stops at 2 under a cap of three. One with none gives 0, so its button reads "MAX" from level 0.
int UI_OfferingUpgrades::MaxLevelOf(const SO_Unit& unit) {
    return std::min(GameConstants::maxMinionUpgradeLevel, static_cast<int>(unit.Upgrades.size()));
}

void UI_OfferingUpgrades::ShowOfferingUpgrades(const SO_Unit* unitData) {
    gameObject()->SetActive(true);
    // Must be set before RefreshUI, which reads it and leaves the labels as they were when it is
    // null.
    baseMinionData_ = unitData;
    RefreshUI();
}

void UI_OfferingUpgrades::Close() { gameObject()->SetActive(false); }

void UI_OfferingUpgrades::RefreshUI() {
    const Player* player = Player::Instance.get();
    const SO_Unit* unit = baseMinionData_;
    if (player == nullptr || unit == nullptr) return;
    SetText(Skulls, std::to_string(player->Skulls));
    const int level = player->GetMinionUpgradeLevel(unit->Key);

    for (size_t i = 0; i < UpgradeInfoPanels.size(); ++i) {
        UI_OfferingUpgradeInfoPanel* line = UpgradeInfoPanels[i].get();
        if (line == nullptr) continue;
        // Panels count from 0 and levels from 1, so at level 2 the panels 0 and 1 are marked
        // bought and panel 2 is not.
        const int n = static_cast<int>(i) + 1;
        // A level the type's data does not have cannot be offered: its line says so.
        const SO_MinionUpgrade* upgrade = i < unit->Upgrades.size() ? unit->Upgrades[i] : nullptr;
        line->Initialize(n, upgrade != nullptr ? upgrade->Description : "Not offered for this minion.", level >= n);
    }

    if (UI_RewardInfo* info = MinionInfoPanel.get()) info->ShowRewardInfo(unit->GetUnitDataWithUpgrades());

    engine::ui::Button* button = UpgradeButton.get();
    // This branch leaves cost at its earlier value; OnUpgradeClicked tests the level first, so
    // that value buys nothing here.
    if (level >= MaxLevelOf(*unit)) {
        if (button != nullptr) button->interactable = false;
        SetText(UpgradeButtonLabel, "MAX");
        SetText(UpgradeButtonCost, "");
        SetText(Hint, "Every level is offered.");
        return;
    }
    // Kept in the field so that a click can be held to the price the player saw.
    cost = player->GetOfferingCost();
    SetText(UpgradeButtonLabel, "OFFER");
    SetText(UpgradeButtonCost, std::to_string(cost));
    const bool affordable = player->Skulls >= cost;
    if (button != nullptr) button->interactable = affordable;
    // With a cost of 5 and 3 skulls the hint reads "2 more skulls needed."
    SetText(Hint, affordable ? "" : engine::Format("{0} more skulls needed.", cost - player->Skulls));
}

void UI_OfferingUpgrades::OnUpgradeClicked() {
    Player* player = Player::Instance.get();
    const SO_Unit* unit = baseMinionData_;
    if (player == nullptr || unit == nullptr) return;
    // The button is only pressable while the offer stands, but a press that races a change of
    // the skulls or the level must not buy past the cap or into debt.
    if (player->GetMinionUpgradeLevel(unit->Key) >= MaxLevelOf(*unit) || player->Skulls < cost ||
        cost != player->GetOfferingCost()) {
        // Nothing is bought; the redraw brings the price, the level and the button up to date for
        // another press.
        RefreshUI();
        return;
    }
    player->Offering_UpgradeMinion(unit->Key, cost);
    // Runs after the purchase, since the marks, the skulls and the next price are all read back
    // from the player.
    RefreshUI();
    if (UI_OfferingPage* page = OfferingPage.get()) page->RefreshPage();
    if (GameManager* gm = GameManager::Instance.get()) gm->PlaySFX(UpgradeSuccess, 1.0f, 256, 1, true);
}

void UI_OfferingUpgrades::Describe(engine::TypeBuilder<UI_OfferingUpgrades>& t) {
    t.Field("Skulls", &UI_OfferingUpgrades::Skulls)
        .Field("UpgradeButton", &UI_OfferingUpgrades::UpgradeButton)
        .Field("UpgradeButtonLabel", &UI_OfferingUpgrades::UpgradeButtonLabel)
        .Field("UpgradeButtonCost", &UI_OfferingUpgrades::UpgradeButtonCost)
        .Field("Hint", &UI_OfferingUpgrades::Hint)
        .Field("MinionInfoPanel", &UI_OfferingUpgrades::MinionInfoPanel)
        .Field("OfferingPage", &UI_OfferingUpgrades::OfferingPage)
        .Field("UpgradeInfoPanels", &UI_OfferingUpgrades::UpgradeInfoPanels)
        .Field("UpgradeSuccess", &UI_OfferingUpgrades::UpgradeSuccess)
        .Method("OnUpgradeClicked", &UI_OfferingUpgrades::OnUpgradeClicked)
        .Method("Close", &UI_OfferingUpgrades::Close);
}

}  // namespace game
