#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class SO_Item;
class UI_ArtifactSelection;

// One of the artifact page's three slots: empty, or holding an equipped artifact's icon. A press
// on a held slot takes the artifact off.
class UI_ArtifactSlot : public engine::Behaviour {
public:
    engine::Color EmptySlotColor = engine::Color::gray();
    engine::Color UsedSlotColor = engine::Color::white();
    engine::Ref<engine::ui::Image> ArtifactIcon;
    engine::Ref<engine::GameObject> EmptyMark;  // says the slot is empty in words

    int slotIndex = 0;

    void UpdateStatus(bool isUsed);
    // Shows the item in the slot (none: empty).
    void Show(const SO_Item* item);
    void SetPage(UI_ArtifactSelection* page, int index);
    void OnSlotClicked();

    void Awake() override;

    static void Describe(engine::TypeBuilder<UI_ArtifactSlot>& t);

private:
    engine::Ref<engine::ui::Image> slotImage_;
    engine::Ref<UI_ArtifactSelection> page_;
};

}  // namespace game
