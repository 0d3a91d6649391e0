/*
 * Drives one artifact cell, whose look follows the unlock manager and whose presses are passed to
 * the artifact page. Initialize stores the artifact and page, then ResetMe clears the selection
 * and reads the equipped and unlocked states again. SelectMe marks the cell itself as selected but
 * leaves equipping to the page.
 */
#include "game/ui/UI_GridElement_Artifact.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/artifacts/Artifact.h"
#include "game/progression/SO_Item.h"
#include "game/progression/UnlockManager.h"
#include "game/ui/LabelWriting.h"
#include "game/ui/UI_ArtifactSelection.h"

namespace game {

void UI_GridElement_Artifact::Initialize(const Artifact* newArtifact, UI_ArtifactSelection* page) {
    artifact_ = newArtifact;
    if (engine::ui::Image* icon = ArtifactIcon.get(); icon != nullptr && newArtifact != nullptr && newArtifact->ItemData != nullptr) {
        icon->sprite = newArtifact->ItemData->Icon;
    }
    parentUI_ = page;
    // Has to come after artifact_ is set, because the equipped and unlocked checks both ask for
    // its key.
    ResetMe();
}

void UI_GridElement_Artifact::Initialize(const Artifact* newArtifact) {
    Initialize(newArtifact, nullptr);
    // Done after the shared setup, which changes only whether the button can be pressed, not
    // whether it is shown.
    SetShown(SelectButton, false);
}

void UI_GridElement_Artifact::CheckUnlock() {
    const UnlockManager* unlocks = UnlockManager::Instance.get();
    // A missing manager or artifact counts as locked, which hides the whole cell; a later call is
    // needed to show it after an unlock.
    isUnlocked = unlocks != nullptr && artifact_ != nullptr && unlocks->IsUnlock(artifact_->Key());
    gameObject()->SetActive(isUnlocked);
    if (engine::ui::Button* b = SelectButton.get()) b->interactable = isUnlocked;
}

void UI_GridElement_Artifact::ResetMe() {
    Deselect();
    const UnlockManager* unlocks = UnlockManager::Instance.get();
    SetEquipped(unlocks != nullptr && artifact_ != nullptr && unlocks->IsEquipped(artifact_->Key()));
    CheckUnlock();
}

void UI_GridElement_Artifact::Deselect() {
    isSelected = false;
    SetShown(SelectIcon, false);
}

void UI_GridElement_Artifact::SetEquipped(bool equipped) {
    isEquipped = equipped;
    SetShown(EquippedIcon, equipped);
}

void UI_GridElement_Artifact::SelectMe() {
    UI_ArtifactSelection* page = parentUI_.get();
    if (isSelected) {
        // The page receives the wanted state, so an equipped artifact sends false. isEquipped
        // itself changes only through SetEquipped.
        if (page != nullptr) page->UpdateEquippedArtifact(this, !isEquipped);
        return;
    }
    // Marked before the page is told, so ShowSelected already sees this cell as selected.
    isSelected = true;
    SetShown(SelectIcon, true);
    if (page != nullptr) page->ShowSelected(this);
}

void UI_GridElement_Artifact::Describe(engine::TypeBuilder<UI_GridElement_Artifact>& t) {
    t.Field("ArtifactIcon", &UI_GridElement_Artifact::ArtifactIcon)
        .Field("EquippedIcon", &UI_GridElement_Artifact::EquippedIcon)
        .Field("SelectIcon", &UI_GridElement_Artifact::SelectIcon)
        .Field("SelectButton", &UI_GridElement_Artifact::SelectButton)
        .Method("SelectMe", &UI_GridElement_Artifact::SelectMe);
}

}  // namespace game
