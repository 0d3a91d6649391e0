#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class Artifact;
class UI_ArtifactSelection;

// One artifact on the artifact page: its icon, a mark while it is equipped and a ring while it
// is selected; shown only once unlocked. The first press selects it (the page describes it), the
// next one equips it, or takes it off when it is equipped.
class UI_GridElement_Artifact : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> ArtifactIcon;
    engine::Ref<engine::ui::Image> EquippedIcon;
    engine::Ref<engine::ui::Image> SelectIcon;
    engine::Ref<engine::ui::Button> SelectButton;

    bool isEquipped = false;
    bool isSelected = false;
    bool isUnlocked = false;

    void Initialize(const Artifact* newArtifact, UI_ArtifactSelection* page);
    // Shows the artifact without a page to act on (no select button).
    void Initialize(const Artifact* newArtifact);
    void CheckUnlock();
    void ResetMe();
    void SelectMe();
    void Deselect();
    void SetEquipped(bool equipped);

    const Artifact* artifact() const { return artifact_; }

    static void Describe(engine::TypeBuilder<UI_GridElement_Artifact>& t);

private:
    const Artifact* artifact_ = nullptr;
    engine::Ref<UI_ArtifactSelection> parentUI_;
};

}  // namespace game
