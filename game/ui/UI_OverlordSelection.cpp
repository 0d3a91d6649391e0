/*
 * Runs the overlord grid, the details of the selected overlord and the purchase made by holding a
 * button. PopulateOverlords builds a cell for each overlord in the unlock data, and
 * UpdateOverlordSelection records the selected cell with its data and fills in the details. Update
 * turns the button's held state into a press and a release, advances alpha during a hold and calls
 * AttemptUnlockOverlord when it is full. FinalizeOverlordSelection hands the selected overlord on
 * to start the battle.
 */
#include "game/ui/UI_OverlordSelection.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/necromancer/Player.h"
#include "game/overlord/SO_Overlord.h"
#include "game/progression/SO_Item.h"
#include "game/progression/SO_UnlockableContent.h"
#include "game/progression/UnlockManager.h"
#include "game/ui/LabelWriting.h"
#include "game/ui/UiCells.h"
#include "game/ui/UI_GridElement_Overlord.h"
#include "game/ui/UI_TitleScreen.h"

namespace game {

void UI_OverlordSelection::Start() { PopulateOverlords(); }

// The grid may not be built when the page is first enabled; PopulateOverlords does its own refresh
// at the end. Later openings come through here and pick up changed skulls and unlocks.
void UI_OverlordSelection::OnEnable() {
    if (isPopulated) RefreshElements();
}

void UI_OverlordSelection::PopulateOverlords() {
    const UnlockManager* unlocks = UnlockManager::Instance.get();
    engine::Transform* grid = GridLayout.get();
    // Returning here leaves isPopulated false and the grid empty, so OnEnable has nothing to
    // refresh either.
    if (unlocks == nullptr || unlocks->UnlockableContent == nullptr || grid == nullptr || GridElement_Overlord == nullptr) {
        return;
    }
    for (const SO_Overlord* overlord : unlocks->UnlockableContent->Overlords) {
        if (overlord == nullptr) continue;
        UI_GridElement_Overlord* cell = AddCell(grid, GridElement_Overlord);
        if (cell == nullptr) continue;
        cell->Initialize(overlord, this);
        gridElements_.push_back(cell);
    }
    isPopulated = true;
    RefreshElements();
}

// Clears the details and updates the cells, but keeps the recorded selection; the unlock button
// stays hidden until a cell is selected again.
void UI_OverlordSelection::RefreshElements() {
    SetShown(SummonKnowledgeLabel, false);
    SetText(SummonKnowledgeValue, "");
    SetText(PowerDescription, "");
    SetText(Hint, "");
    for (const engine::Ref<UI_GridElement_Overlord>& cell : gridElements_) {
        if (UI_GridElement_Overlord* c = cell.get()) c->Refresh();
    }
    // Ends a running hold before the button is hidden, so it cannot complete without a visible
    // button.
    UnlockButtonUp();
    SetShown(UnlockButton, false);
    ShowCurrency();
}

void UI_OverlordSelection::ShowCurrency() {
    if (const Player* player = Player::Instance.get()) SetText(CurrencyValue, std::to_string(player->Skulls));
}

void UI_OverlordSelection::UpdateOverlordSelection(UI_GridElement_Overlord* overlord) {
    if (overlord == nullptr) return;
    selectedOverlordData_ = overlord->overlordData();
    // Selecting the same cell again must not deselect it, so only a different earlier cell is
    // told.
    if (UI_GridElement_Overlord* last = lastSelectedOverlord_.get(); last != nullptr && last != overlord) last->DeselectMe();
    lastSelectedOverlord_ = overlord;
    // A hold belongs to the overlord it began on; without this, its progress would carry over and
    // buy the newly selected one. Since buttonHeld_ is left alone, a button still held must be let
    // go before a new hold starts.
    UnlockButtonUp();

    const SO_Overlord* data = selectedOverlordData_;
    const UnlockManager* unlocks = UnlockManager::Instance.get();
    // What unlocking it asks, besides a price: its conditions and how far along they are.
    const std::string asks =
        unlocks != nullptr && data != nullptr && !overlord->GetUnlockStatus() ? unlocks->ConditionText(*data) : "";
    SetShown(SummonKnowledgeLabel, !asks.empty());
    SetText(SummonKnowledgeValue, asks);
    SetText(PowerDescription, data != nullptr ? data->PowerDescription : "");
    SetText(Hint, "");
    // No purchase is offered for an overlord already unlocked, without a currency, or with a cost
    // of -1. That cost is tested first for the hint, so "Coming soon." wins over the text for an
    // unlocked overlord.
    if (data == nullptr || overlord->GetUnlockStatus() || data->TransactionType == nullptr || data->UnlockCost == -1) {
        SetShown(UnlockButton, false);
        if (data != nullptr && data->UnlockCost == -1) SetText(Hint, "Coming soon.");
        else if (data != nullptr && overlord->GetUnlockStatus()) SetText(Hint, "Press again to lead with it.");
        return;
    }
    SetShown(UnlockButton, true);
    SetShown(UnlockingBar, false);
    // Without a currency icon its spacer is hidden and the price is centred; with one, the price
    // is aligned left.
    const bool hasIcon = data->TransactionType->Icon != nullptr;
    SetShown(IconSpacer_Cost, hasIcon);
    if (engine::ui::Image* icon = CostIcon.get()) icon->sprite = data->TransactionType->Icon;
    if (engine::ui::Text* cost = CostValue.get()) {
        cost->alignment = hasIcon ? engine::ui::TextAnchor::MiddleLeft : engine::ui::TextAnchor::MiddleCenter;
        cost->text = std::to_string(data->UnlockCost);
    }
    std::string why;
    // The button stays visible when the purchase is refused, and the hint gives the reason before
    // the player tries to hold it.
    if (unlocks != nullptr && !unlocks->CanBuy(*data, &why)) SetText(Hint, why);
}

void UI_OverlordSelection::UnlockButtonDown() {
    const UnlockManager* unlocks = UnlockManager::Instance.get();
    std::string why;
    // With nothing selected or no unlock manager, CanBuy is not reached and the reason stays
    // empty, which clears the hint.
    if (selectedOverlordData_ == nullptr || unlocks == nullptr || !unlocks->CanBuy(*selectedOverlordData_, &why)) {
        // The hold does nothing: the hint says why.
        SetText(Hint, why);
        return;
    }
    // Every hold starts from zero; progress from a cancelled one is not kept.
    alpha = 0.0f;
    if (engine::ui::Slider* bar = UnlockingBar.get()) bar->SetValueWithoutNotify(0.0f);
    SetShown(UnlockingBar, true);
    isUnlocking = true;
}

void UI_OverlordSelection::UnlockButtonUp() {
    isUnlocking = false;
    SetShown(UnlockingBar, false);
}

void UI_OverlordSelection::Update() {
    // The button reports being held; its press and release start and cancel the hold.
    const engine::ui::Button* button = UnlockButton.get();
    // A button that gets hidden while pressed counts as released, which cancels the hold.
    const bool held = button != nullptr && button->gameObject()->activeInHierarchy() && button->pressed();
    // Comparing with the previous frame gives one call on the press and one on the release,
    // however long the button is held.
    if (held && !buttonHeld_) UnlockButtonDown();
    if (!held && buttonHeld_) UnlockButtonUp();
    buttonHeld_ = held;
    if (!isUnlocking) return;
    if (engine::ui::Slider* bar = UnlockingBar.get()) bar->SetValueWithoutNotify(std::clamp(alpha, 0.0f, 1.0f));
    // Alpha is the completed share of the hold: with a duration of 2 seconds, a frame of 0.1
    // seconds adds 0.05. Unscaled time keeps the bar moving when game time is slowed or stopped,
    // and the lower bound of 0.01 prevents a division by zero.
    alpha += world().time().unscaledDeltaTime / std::max(UnlockDuration, 0.01f);
    if (alpha > 1.0f) {
        // Clears isUnlocking first, so one hold makes one attempt. The button is usually still
        // down here, but buttonHeld_ stays true and no second hold begins until it is released.
        UnlockButtonUp();
        AttemptUnlockOverlord();
    }
}

void UI_OverlordSelection::AttemptUnlockOverlord() {
    UnlockManager* unlocks = UnlockManager::Instance.get();
    if (unlocks == nullptr || selectedOverlordData_ == nullptr) return;
    std::string why;
    // CanBuy agreed when the hold began, but Buy can still refuse at its end, and its reason then
    // replaces the hint.
    if (!unlocks->Buy(*selectedOverlordData_, &why)) {
        SetText(Hint, why);
        return;
    }
    // The cell is told directly, so the next selection finds it unlocked without a refresh of the
    // whole grid.
    if (UI_GridElement_Overlord* cell = lastSelectedOverlord_.get()) cell->UpdateUnlockStatus(true);
    SetShown(UnlockButton, false);
    SetText(SummonKnowledgeValue, "");
    SetText(Hint, "Unlocked! Press it again to lead with it.");
    ShowCurrency();
}

void UI_OverlordSelection::FinalizeOverlordSelection() {
    GameManager* gm = GameManager::Instance.get();
    if (gm == nullptr || selectedOverlordData_ == nullptr) return;
    gameObject()->SetActive(false);
    // The battle starts as from the title page's select button: the selected necromancer walks
    // onto the field, the others leave it; the chosen overlord stands as its champion.
    UI_TitleScreen* title = gm->Page_TitleScreen ? gm->Page_TitleScreen->GetComponent<UI_TitleScreen>() : nullptr;
    Player* player = Player::Instance.get();
    if (title != nullptr && player != nullptr) {
        // The overlord must be on the player before ConfirmSelection starts the battle. When the
        // title page or the player is missing, GameManager is given the overlord instead.
        player->SetOverlordData(selectedOverlordData_);
        title->ConfirmSelection();
    } else {
        gm->SetPlayerOverlord(selectedOverlordData_);
    }
}

void UI_OverlordSelection::ShowPopup() { SetShown(Popup, true); }
void UI_OverlordSelection::HidePopup() { SetShown(Popup, false); }

void UI_OverlordSelection::Open() {
    if (GameManager* gm = GameManager::Instance.get()) gm->SetGameState(GameState::OverlordSelection);
    gameObject()->SetActive(true);
}

void UI_OverlordSelection::Close() {
    gameObject()->SetActive(false);
    if (GameManager* gm = GameManager::Instance.get()) gm->SetGameState(GameState::TitleScreen);
}

void UI_OverlordSelection::Describe(engine::TypeBuilder<UI_OverlordSelection>& t) {
    // The selection, the built cells and the progress of a hold are runtime state and are not
    // described as fields. UnlockDuration is described with a range of 0.05 to 60.
    t.Field("GridLayout", &UI_OverlordSelection::GridLayout)
        .Field("GridElement_Overlord", &UI_OverlordSelection::GridElement_Overlord)
        .Field("SummonKnowledgeLabel", &UI_OverlordSelection::SummonKnowledgeLabel)
        .Field("SummonKnowledgeValue", &UI_OverlordSelection::SummonKnowledgeValue)
        .Field("PowerDescription", &UI_OverlordSelection::PowerDescription)
        .Field("UnlockButton", &UI_OverlordSelection::UnlockButton)
        .Field("ButtonText", &UI_OverlordSelection::ButtonText)
        .Field("CurrencyValue", &UI_OverlordSelection::CurrencyValue)
        .Field("IconSpacer_Cost", &UI_OverlordSelection::IconSpacer_Cost)
        .Field("CostIcon", &UI_OverlordSelection::CostIcon)
        .Field("CostValue", &UI_OverlordSelection::CostValue)
        .Field("UnlockingBar", &UI_OverlordSelection::UnlockingBar)
        .Field("UnlockDuration", &UI_OverlordSelection::UnlockDuration)
        .Range(0.05, 60)
        .Field("Popup", &UI_OverlordSelection::Popup)
        .Field("Hint", &UI_OverlordSelection::Hint)
        .Method("UnlockButtonDown", &UI_OverlordSelection::UnlockButtonDown)
        .Method("UnlockButtonUp", &UI_OverlordSelection::UnlockButtonUp)
        .Method("ShowPopup", &UI_OverlordSelection::ShowPopup)
        .Method("HidePopup", &UI_OverlordSelection::HidePopup)
        .Method("Open", &UI_OverlordSelection::Open)
        .Method("Close", &UI_OverlordSelection::Close);
}

}  // namespace game
