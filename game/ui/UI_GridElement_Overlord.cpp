/*
 * Drives one overlord cell and passes its presses to the overlord page. Initialize stores the
 * overlord and page and sets title and picture, then Refresh asks the unlock manager and
 * UpdateUnlockStatus colours the picture and sets the padlock. OverlordSelected handles both
 * selecting and confirming, told apart by isSelected_, which DeselectMe clears.
 */
#include "game/ui/UI_GridElement_Overlord.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/overlord/SO_Overlord.h"
#include "game/progression/UnlockManager.h"
#include "game/ui/LabelWriting.h"
#include "game/ui/UI_OverlordSelection.h"

namespace game {

void UI_GridElement_Overlord::Initialize(const SO_Overlord* newOverlordData, UI_OverlordSelection* ui_overlordSelection) {
    DeselectMe();
    overlordData_ = newOverlordData;
    parentUI_ = ui_overlordSelection;
    if (newOverlordData != nullptr) {
        SetText(Text, newOverlordData->Title);
        if (engine::ui::Image* icon = OverlordIcon.get()) {
            icon->sprite = newOverlordData->Image;
            icon->preserveAspect = true;
        }
    }
    // Comes last because it looks up the UID of the overlord stored above; without an overlord or
    // a manager the cell is drawn as locked.
    Refresh();
}

void UI_GridElement_Overlord::Refresh() {
    const UnlockManager* unlocks = UnlockManager::Instance.get();
    UpdateUnlockStatus(unlocks != nullptr && overlordData_ != nullptr && unlocks->IsUnlock(overlordData_->UID));
}

void UI_GridElement_Overlord::UpdateUnlockStatus(bool newIsUnlocked) {
    isUnlocked_ = newIsUnlocked;
    // An UnlockCost of -1 is drawn as locked whatever the flag says, while GetUnlockStatus still
    // returns the flag as it was given.
    const bool shown = newIsUnlocked && overlordData_ != nullptr && overlordData_->UnlockCost != -1;
    if (engine::ui::Image* icon = OverlordIcon.get()) icon->color = shown ? engine::Color::white() : engine::Color::black();
    SetShown(LockMark, !shown);
}

void UI_GridElement_Overlord::OverlordSelected() {
    UI_OverlordSelection* page = parentUI_.get();
    // A repeated press on a locked overlord doesn't confirm it but falls through and selects it
    // again.
    if (isSelected_ && isUnlocked_) {
        if (page != nullptr) page->FinalizeOverlordSelection();
        return;
    }
    isSelected_ = true;
    if (page != nullptr) page->UpdateOverlordSelection(this);
    // Shown after the page call, so the frame ends up visible even if that call hides it while
    // clearing an earlier selection.
    SetShown(Frame, true);
}

void UI_GridElement_Overlord::DeselectMe() {
    isSelected_ = false;
    SetShown(Frame, false);
}

void UI_GridElement_Overlord::Describe(engine::TypeBuilder<UI_GridElement_Overlord>& t) {
    t.Field("Text", &UI_GridElement_Overlord::Text)
        .Field("Button", &UI_GridElement_Overlord::Button)
        .Field("Background", &UI_GridElement_Overlord::Background)
        .Field("OverlordIcon", &UI_GridElement_Overlord::OverlordIcon)
        .Field("Frame", &UI_GridElement_Overlord::Frame)
        .Field("LockMark", &UI_GridElement_Overlord::LockMark)
        .Method("OverlordSelected", &UI_GridElement_Overlord::OverlordSelected);
}

}  // namespace game
