#pragma once

#include <string>
#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class UI_ArtifactSlot;
class UI_GridElement_Artifact;

// The artifact page: the unlocked artifacts in a grid and three slots. Selecting an artifact
// describes it; selecting it again equips it into the first free slot (with every slot taken,
// the full pop-up says so) or takes it off when it is equipped; a press on a held slot empties
// it. What is equipped is kept in the unlocks file and switched on at every battle start.
class UI_ArtifactSelection : public engine::Behaviour {
public:
    const UI_GridElement_Artifact* GridElement_Artifact = nullptr;
    const UI_ArtifactSlot* ArtifactSlot = nullptr;
    // UI Elements
    engine::Ref<engine::Transform> GridLayout;
    engine::Ref<engine::Transform> HorizontalBox_ArtifactSlots;
    engine::Ref<engine::ui::Text> ArtifactDescription;
    engine::Ref<engine::GameObject> ArtifactFullPopup;
    engine::Ref<engine::GameObject> NothingUnlockedNote;  // shown while no artifact is unlocked

    bool isInit = false;

    // Asks to equip (true) or take off (false) the cell's artifact; false when refused.
    bool UpdateEquippedArtifact(UI_GridElement_Artifact* cell, bool equip);
    void ShowSelected(UI_GridElement_Artifact* cell);
    void EmptySlot(int index);
    void ShowPopup();
    void HidePopup();
    void CreateArtifactSlots();
    void UpdateArtifactSlots();
    void Open();
    void Close();

    // The description of an artifact as the page writes it.
    static std::string DescriptionText(const std::string& name, const std::string& description);

    const std::vector<engine::Ref<UI_GridElement_Artifact>>& gridElement_Artifacts() const { return cells_; }
    const std::vector<engine::Ref<UI_ArtifactSlot>>& artifactSlots() const { return slots_; }

    void Start() override;
    void OnEnable() override;

    static void Describe(engine::TypeBuilder<UI_ArtifactSelection>& t);

private:
    void ResetCells();

    engine::Ref<UI_GridElement_Artifact> lastSelectedArtifact_;
    std::vector<engine::Ref<UI_GridElement_Artifact>> cells_;
    std::vector<engine::Ref<UI_ArtifactSlot>> slots_;
};

}  // namespace game
