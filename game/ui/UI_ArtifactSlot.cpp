/*
 * Draws one slot as held or empty and passes a press on to the artifact page. The slot does not
 * change itself when pressed: EmptySlot updates the manager, and the page then calls Show again
 * with the new content.
 */
#include "game/ui/UI_ArtifactSlot.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/progression/SO_Item.h"
#include "game/ui/UI_ArtifactSelection.h"

namespace game {

// The image must be fetched before UpdateStatus, which does nothing without it.
void UI_ArtifactSlot::Awake() {
    slotImage_ = GetComponent<engine::ui::Image>();
    UpdateStatus(false);
}

void UI_ArtifactSlot::UpdateStatus(bool isUsed) {
    if (engine::ui::Image* image = slotImage_.get()) image->color = isUsed ? UsedSlotColor : EmptySlotColor;
}

void UI_ArtifactSlot::Show(const SO_Item* item) {
    UpdateStatus(item != nullptr);
    if (engine::GameObject* mark = EmptyMark.get()) mark->SetActive(item == nullptr);
    if (engine::ui::Image* icon = ArtifactIcon.get()) {
        icon->gameObject()->SetActive(item != nullptr);
        // The sprite is cleared along with hiding the icon, so an emptied slot keeps no reference
        // to the old artifact's picture.
        icon->sprite = item != nullptr ? item->Icon : nullptr;
    }
}

// Until this is called page_ is null and a press does nothing. The index is handed back to
// EmptySlot as the place in the equipped list.
void UI_ArtifactSlot::SetPage(UI_ArtifactSelection* page, int index) {
    page_ = page;
    slotIndex = index;
}

void UI_ArtifactSlot::OnSlotClicked() {
    if (UI_ArtifactSelection* page = page_.get()) page->EmptySlot(slotIndex);
}

void UI_ArtifactSlot::Describe(engine::TypeBuilder<UI_ArtifactSlot>& t) {
    t.Field("EmptySlotColor", &UI_ArtifactSlot::EmptySlotColor)
        .Field("UsedSlotColor", &UI_ArtifactSlot::UsedSlotColor)
        .Field("ArtifactIcon", &UI_ArtifactSlot::ArtifactIcon)
        .Field("EmptyMark", &UI_ArtifactSlot::EmptyMark)
        .Method("OnSlotClicked", &UI_ArtifactSlot::OnSlotClicked);
}

}  // namespace game
