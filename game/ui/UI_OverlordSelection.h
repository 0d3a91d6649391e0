#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class SO_Overlord;
class UI_GridElement_Overlord;

// The overlord page: every overlord of the game in a grid, locked ones as silhouettes. Selecting
// one shows its power and what unlocking it asks (its conditions); one that can be bought shows
// the unlock button with its price, which must be held for UnlockDuration seconds: the bar
// fills, letting go early cancels, and a completed hold pays the price and unlocks it. A player
// who cannot pay is told why and the hold does not start. Selecting an unlocked overlord a
// second time chooses it and starts a battle with the selected necromancer.
class UI_OverlordSelection : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> GridLayout;
    const UI_GridElement_Overlord* GridElement_Overlord = nullptr;
    engine::Ref<engine::ui::Text> SummonKnowledgeLabel;
    engine::Ref<engine::ui::Text> SummonKnowledgeValue;
    engine::Ref<engine::ui::Text> PowerDescription;
    engine::Ref<engine::ui::Button> UnlockButton;
    engine::Ref<engine::ui::Text> ButtonText;
    engine::Ref<engine::ui::Text> CurrencyValue;
    engine::Ref<engine::GameObject> IconSpacer_Cost;
    engine::Ref<engine::ui::Image> CostIcon;
    engine::Ref<engine::ui::Text> CostValue;
    engine::Ref<engine::ui::Slider> UnlockingBar;
    float UnlockDuration = 1.0f;
    engine::Ref<engine::GameObject> Popup;
    engine::Ref<engine::ui::Text> Hint;  // why the selected overlord cannot be unlocked now

    bool isPopulated = false;
    bool isUnlocking = false;
    float alpha = 0.0f;

    void PopulateOverlords();
    void RefreshElements();
    void UpdateOverlordSelection(UI_GridElement_Overlord* overlord);
    void FinalizeOverlordSelection();
    void UnlockButtonDown();
    void UnlockButtonUp();
    void AttemptUnlockOverlord();
    void ShowPopup();
    void HidePopup();
    // The title page's overlord button: the page over the battlefield, the title page hidden.
    void Open();
    // The page's close control: back to the title screen.
    void Close();

    const SO_Overlord* selectedOverlordData() const { return selectedOverlordData_; }
    const std::vector<engine::Ref<UI_GridElement_Overlord>>& gridElements() const { return gridElements_; }

    void Start() override;
    void OnEnable() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<UI_OverlordSelection>& t);

private:
    void ShowCurrency();

    const SO_Overlord* selectedOverlordData_ = nullptr;
    engine::Ref<UI_GridElement_Overlord> lastSelectedOverlord_;
    std::vector<engine::Ref<UI_GridElement_Overlord>> gridElements_;
    bool buttonHeld_ = false;
};

}  // namespace game
