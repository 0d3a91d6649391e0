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
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class UI_OfferingButton;
class UI_OfferingUpgrades;

// The offering page: one button per minion type of the necromancer side, in the data's order,
// with the levels bought, and the skulls owned. Built each time it is shown, torn down each time
// it is hidden. Its reset control asks first, then gives back every skull the offerings cost.
class UI_OfferingPage : public engine::Behaviour {
public:
    const UI_OfferingButton* OfferingButtonTemplate = nullptr;
    engine::Ref<engine::Transform> ContentPanel;
    engine::Ref<engine::ui::Text> Skulls;
    engine::Ref<UI_OfferingUpgrades> OfferingUpgradePage;
    engine::Ref<engine::ui::Button> ResetButton;        // usable while something was bought
    engine::Ref<engine::GameObject> ResetConfirmPanel;  // "give back ... skulls?"
    engine::Ref<engine::ui::Text> ResetConfirmText;

    void PopulatePage();
    void CleanPage();
    void RefreshPage();
    // The reset control: asks; ConfirmReset refunds and clears, CancelReset keeps everything.
    void AskReset();
    void ConfirmReset();
    void CancelReset();
    void ResetOfferings() { ConfirmReset(); }
    void Open();
    // Hides the page (its close control).
    void Close();

    const std::vector<engine::Ref<UI_OfferingButton>>& offeringButtons() const { return offeringButtons_; }

    void OnEnable() override { PopulatePage(); }
    void OnDisable() override { CleanPage(); }

    static void Describe(engine::TypeBuilder<UI_OfferingPage>& t);

private:
    void RefreshCounters();

    std::vector<engine::Ref<UI_OfferingButton>> offeringButtons_;
};

}  // namespace game
