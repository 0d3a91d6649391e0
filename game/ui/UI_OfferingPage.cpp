/*
 * Builds the offering buttons when the page is enabled and keeps counters and marks in step with
 * the Player. PopulatePage creates the buttons and records them in offeringButtons_, RefreshPage
 * updates them in place, and CleanPage removes them and empties the list. Open and Close switch
 * the object on and off, leaving that work to OnEnable and OnDisable. A reset runs from AskReset
 * to either ConfirmReset or CancelReset.
 */
#include "game/ui/UI_OfferingPage.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/necromancer/Player.h"
#include "game/necromancer/SO_Player.h"
#include "game/ui/LabelWriting.h"
#include "game/ui/UiCells.h"
#include "game/ui/UI_OfferingButton.h"
#include "game/ui/UI_OfferingUpgrades.h"

namespace game {

void UI_OfferingPage::PopulatePage() {
    // Clearing first keeps a repeated call from doubling the buttons.
    CleanPage();
    const Player* player = Player::Instance.get();
    // Done before the checks below, so the skull count is right even when the list cannot be
    // built.
    RefreshCounters();
    // A question left open when the page was last hidden must not reappear.
    SetShown(ResetConfirmPanel, false);
    engine::Transform* panel = ContentPanel.get();
    if (player == nullptr || player->PlayerDefaultData == nullptr || panel == nullptr || OfferingButtonTemplate == nullptr) {
        return;
    }
    for (const SO_Unit* unit : player->PlayerDefaultData->Minions) {
        if (unit == nullptr) continue;
        UI_OfferingButton* button = AddCell(panel, OfferingButtonTemplate);
        if (button == nullptr) continue;
        button->Initialize(unit, OfferingUpgradePage.get());
        offeringButtons_.push_back(button);
    }
}

void UI_OfferingPage::CleanPage() {
    // Removes the panel's children whether or not they are listed in offeringButtons_, so the
    // panel should hold nothing meant to outlast the list.
    DestroyChildren(ContentPanel.get());
    offeringButtons_.clear();
}

void UI_OfferingPage::RefreshPage() {
    RefreshCounters();
    for (const engine::Ref<UI_OfferingButton>& button : offeringButtons_) {
        // Just the marks are redrawn; icon colour, name and usability keep what Initialize decided
        // until the page is rebuilt.
        if (UI_OfferingButton* b = button.get()) b->RefreshUpgradeIcons();
    }
}

void UI_OfferingPage::RefreshCounters() {
    const Player* player = Player::Instance.get();
    if (player == nullptr) return;
    SetText(Skulls, std::to_string(player->Skulls));
    if (engine::ui::Button* reset = ResetButton.get()) reset->interactable = player->GetOfferingRefundAmount() > 0;
}

void UI_OfferingPage::AskReset() {
    const Player* player = Player::Instance.get();
    // Checked here as well as on the button, so the question is not asked when there is nothing to
    // refund.
    if (player == nullptr || player->GetOfferingRefundAmount() <= 0) return;
    SetText(ResetConfirmText, engine::Format("Take back every offering?\nYou get back {0} skulls.",
                                             player->GetOfferingRefundAmount()));
    SetShown(ResetConfirmPanel, true);
}

void UI_OfferingPage::ConfirmReset() {
    SetShown(ResetConfirmPanel, false);
    // The refund comes before the refresh, so that skulls, marks and the reset button show the
    // state after it.
    if (Player* player = Player::Instance.get()) player->ResetOfferings();
    RefreshPage();
    // An upgrade page that is open shows levels of its own and needs redrawing too; a closed one
    // is left alone.
    if (UI_OfferingUpgrades* upgrades = OfferingUpgradePage.get();
        upgrades != nullptr && upgrades->gameObject()->activeSelf()) {
        upgrades->RefreshUI();
    }
}

void UI_OfferingPage::CancelReset() { SetShown(ResetConfirmPanel, false); }

void UI_OfferingPage::Open() { gameObject()->SetActive(true); }

void UI_OfferingPage::Close() {
    // The upgrade page is closed along with this one, so it does not stay open from an earlier
    // visit.
    if (UI_OfferingUpgrades* upgrades = OfferingUpgradePage.get()) upgrades->Close();
    gameObject()->SetActive(false);
}

void UI_OfferingPage::Describe(engine::TypeBuilder<UI_OfferingPage>& t) {
    t.Field("OfferingButtonTemplate", &UI_OfferingPage::OfferingButtonTemplate)
        .Field("ContentPanel", &UI_OfferingPage::ContentPanel)
        .Field("Skulls", &UI_OfferingPage::Skulls)
        .Field("OfferingUpgradePage", &UI_OfferingPage::OfferingUpgradePage)
        .Field("ResetButton", &UI_OfferingPage::ResetButton)
        .Field("ResetConfirmPanel", &UI_OfferingPage::ResetConfirmPanel)
        .Field("ResetConfirmText", &UI_OfferingPage::ResetConfirmText)
        .Method("AskReset", &UI_OfferingPage::AskReset)
        .Method("ConfirmReset", &UI_OfferingPage::ConfirmReset)
        .Method("CancelReset", &UI_OfferingPage::CancelReset)
        .Method("ResetOfferings", &UI_OfferingPage::ResetOfferings)
        .Method("Open", &UI_OfferingPage::Open)
        .Method("Close", &UI_OfferingPage::Close);
}

}  // namespace game
