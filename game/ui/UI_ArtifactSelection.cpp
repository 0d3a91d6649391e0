/*
 * Builds a grid of artifact cells and a row of slots, and keeps both in step with the equipped
 * list held by UnlockManager. Start creates the cells and slots once; later enablings only reset
 * them. Cells report selection through ShowSelected and equipping through UpdateEquippedArtifact,
 * while slots report a press through EmptySlot. Each change goes to the manager first, and the
 * cell marks and slot icons are then redrawn from it, so the page holds no equipped list of its
 * own.
 */
#include "game/ui/UI_ArtifactSelection.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/artifacts/Artifact.h"
#include "game/progression/SO_Item.h"
#include "game/progression/SO_UnlockableContent.h"
#include "game/progression/UnlockManager.h"
#include "game/ui/LabelWriting.h"
#include "game/ui/UiCells.h"
#include "game/ui/UI_ArtifactSlot.h"
#include "game/ui/UI_GridElement_Artifact.h"

namespace game {

// Puts the name in large coloured rich text, then a blank line, then the description in the
// label's own style.
std::string UI_ArtifactSelection::DescriptionText(const std::string& name, const std::string& description) {
    return engine::Format("<size=48><color=#C8FF00>{0}</color></size>\n\n{1}", name, description);
}

// The slots are created even when the grid cannot be filled. ResetCells comes last because it
// walks the cells and slots made here and gives the page its first clean state.
void UI_ArtifactSelection::Start() {
    const UnlockManager* unlocks = UnlockManager::Instance.get();
    engine::Transform* grid = GridLayout.get();
    if (unlocks != nullptr && unlocks->UnlockableContent != nullptr && grid != nullptr && GridElement_Artifact != nullptr) {
        for (const Artifact* artifact : unlocks->UnlockableContent->Artifacts) {
            if (artifact == nullptr) continue;
            UI_GridElement_Artifact* cell = AddCell(grid, GridElement_Artifact);
            if (cell == nullptr) continue;
            cell->Initialize(artifact, this);
            cells_.push_back(cell);
        }
    }
    CreateArtifactSlots();
    isInit = true;
    ResetCells();
}

void UI_ArtifactSelection::OnEnable() {
    // Before Start has run there are no cells to reset, and Start does the first reset itself.
    if (isInit) ResetCells();
}

// Returns the page to nothing selected: no description, no pop-up, and slots reread from the
// manager. anyUnlocked starts false, so a grid without cells also shows the note.
void UI_ArtifactSelection::ResetCells() {
    bool anyUnlocked = false;
    for (const engine::Ref<UI_GridElement_Artifact>& cell : cells_) {
        if (UI_GridElement_Artifact* c = cell.get()) {
            c->ResetMe();
            anyUnlocked = anyUnlocked || c->isUnlocked;
        }
    }
    lastSelectedArtifact_ = nullptr;
    SetText(ArtifactDescription, "");
    HidePopup();
    SetShown(NothingUnlockedNote, !anyUnlocked);
    UpdateArtifactSlots();
}

void UI_ArtifactSelection::CreateArtifactSlots() {
    engine::Transform* box = HorizontalBox_ArtifactSlots.get();
    // The check on slots_ makes a repeated call harmless; without it a second row would be added
    // to the box.
    if (box == nullptr || ArtifactSlot == nullptr || !slots_.empty()) return;
    for (int i = 0; i < UnlockManager::kArtifactSlots; ++i) {
        UI_ArtifactSlot* slot = AddCell(box, ArtifactSlot);
        if (slot == nullptr) continue;
        slot->SetPage(this, i);
        slots_.push_back(slot);
    }
}

// Slot i shows entry i of the equipped list. A missing manager, a list shorter than the row or a
// key that matches no artifact leaves item null, which the slot draws as empty.
void UI_ArtifactSelection::UpdateArtifactSlots() {
    const UnlockManager* unlocks = UnlockManager::Instance.get();
    for (size_t i = 0; i < slots_.size(); ++i) {
        UI_ArtifactSlot* slot = slots_[i].get();
        if (slot == nullptr) continue;
        const SO_Item* item = nullptr;
        if (unlocks != nullptr && i < unlocks->equippedArtifacts().size()) {
            if (const Artifact* a = unlocks->FindArtifact(unlocks->equippedArtifacts()[i])) item = a->ItemData;
        }
        slot->Show(item);
    }
}

// Returns true when the cell now shows the state the manager holds, and false when the request was
// turned down or could not be made. Only a lack of free slots raises the pop-up; other refusals
// are silent.
bool UI_ArtifactSelection::UpdateEquippedArtifact(UI_GridElement_Artifact* cell, bool equip) {
    UnlockManager* unlocks = UnlockManager::Instance.get();
    if (cell == nullptr || cell->artifact() == nullptr || unlocks == nullptr) return false;
    const std::string& key = cell->artifact()->Key();
    if (equip) {
        const UnlockManager::EquipResult result = unlocks->EquipArtifact(key);
        if (result == UnlockManager::EquipResult::NoFreeSlot) {
            ShowPopup();
            return false;
        }
        // An artifact that is already equipped counts as success, so a cell whose mark lags behind
        // is still brought up to date below.
        if (result != UnlockManager::EquipResult::Equipped && result != UnlockManager::EquipResult::AlreadyEquipped) return false;
    } else {
        unlocks->UnequipArtifact(key);
    }
    // The mark is taken from the manager's answer and not from the equip argument, so the cell
    // cannot claim a state the manager does not hold.
    cell->SetEquipped(unlocks->IsEquipped(key));
    UpdateArtifactSlots();
    return true;
}

// Keeps at most one cell selected by deselecting the previous one, unless the same cell is chosen
// again. It also hides the full pop-up, so a caller that selects and equips in one press must
// select first, or the message vanishes at once. Without item data the old description stays.
void UI_ArtifactSelection::ShowSelected(UI_GridElement_Artifact* cell) {
    if (UI_GridElement_Artifact* previous = lastSelectedArtifact_.get(); previous != nullptr && previous != cell) previous->Deselect();
    lastSelectedArtifact_ = cell;
    HidePopup();
    const SO_Item* item = cell != nullptr && cell->artifact() != nullptr ? cell->artifact()->ItemData : nullptr;
    if (item != nullptr) SetText(ArtifactDescription, DescriptionText(item->Name, item->Description));
}

void UI_ArtifactSelection::EmptySlot(int index) {
    UnlockManager* unlocks = UnlockManager::Instance.get();
    if (unlocks == nullptr || index < 0 || index >= static_cast<int>(unlocks->equippedArtifacts().size())) return;
    // Copied, not referenced: the key is still needed to find the cell after UnequipArtifact has
    // changed the list it came from.
    const std::string key = unlocks->equippedArtifacts()[static_cast<size_t>(index)];
    // An empty key marks a place with nothing equipped, so there is nothing to take off.
    if (key.empty()) return;
    unlocks->UnequipArtifact(key);
    // The press came from a slot, so the matching grid cell has to be found by key to lose its
    // equipped mark.
    for (const engine::Ref<UI_GridElement_Artifact>& cell : cells_) {
        if (UI_GridElement_Artifact* c = cell.get(); c != nullptr && c->artifact() != nullptr && c->artifact()->Key() == key) {
            c->SetEquipped(false);
        }
    }
    HidePopup();
    UpdateArtifactSlots();
}

void UI_ArtifactSelection::ShowPopup() { SetShown(ArtifactFullPopup, true); }
void UI_ArtifactSelection::HidePopup() { SetShown(ArtifactFullPopup, false); }
void UI_ArtifactSelection::Open() { gameObject()->SetActive(true); }
void UI_ArtifactSelection::Close() { gameObject()->SetActive(false); }

// Registers the references set from outside and the page's actions that take no arguments. The
// cells, slots and isInit are left out because Start fills them at run time.
void UI_ArtifactSelection::Describe(engine::TypeBuilder<UI_ArtifactSelection>& t) {
    t.Field("GridElement_Artifact", &UI_ArtifactSelection::GridElement_Artifact)
        .Field("ArtifactSlot", &UI_ArtifactSelection::ArtifactSlot)
        .Field("GridLayout", &UI_ArtifactSelection::GridLayout)
        .Field("HorizontalBox_ArtifactSlots", &UI_ArtifactSelection::HorizontalBox_ArtifactSlots)
        .Field("ArtifactDescription", &UI_ArtifactSelection::ArtifactDescription)
        .Field("ArtifactFullPopup", &UI_ArtifactSelection::ArtifactFullPopup)
        .Field("NothingUnlockedNote", &UI_ArtifactSelection::NothingUnlockedNote)
        .Method("ShowPopup", &UI_ArtifactSelection::ShowPopup)
        .Method("HidePopup", &UI_ArtifactSelection::HidePopup)
        .Method("Open", &UI_ArtifactSelection::Open)
        .Method("Close", &UI_ArtifactSelection::Close);
}

}  // namespace game
