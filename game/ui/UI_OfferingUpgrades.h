#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class SO_Unit;
class UI_OfferingPage;
class UI_OfferingUpgradeInfoPanel;
class UI_RewardInfo;

// The offering page of one minion type: its levels (bought or not, with what each gives), the
// type as it would be summoned now, and the button that offers skulls for the next level. The
// button reads "MAX" at the last level; while the skulls fall short it cannot be pressed and
// the hint says how many more are needed.
class UI_OfferingUpgrades : public engine::Behaviour {
public:
    // UI
    engine::Ref<engine::ui::Text> Skulls;
    engine::Ref<engine::ui::Button> UpgradeButton;
    engine::Ref<engine::ui::Text> UpgradeButtonLabel;
    engine::Ref<engine::ui::Text> UpgradeButtonCost;
    engine::Ref<engine::ui::Text> Hint;  // why the button cannot be pressed
    engine::Ref<UI_RewardInfo> MinionInfoPanel;
    engine::Ref<UI_OfferingPage> OfferingPage;
    std::vector<engine::Ref<UI_OfferingUpgradeInfoPanel>> UpgradeInfoPanels;
    // Sounds
    const engine::AudioClip* UpgradeSuccess = nullptr;

    int cost = 0;  // the price of the next level

    void ShowOfferingUpgrades(const SO_Unit* unitData);
    void RefreshUI();
    void OnUpgradeClicked();
    // Hides the page (its close control).
    void Close();

    const SO_Unit* baseMinionData() const { return baseMinionData_; }
    // The highest level the type can be given: three, or fewer when its data has fewer levels.
    static int MaxLevelOf(const SO_Unit& unit);

    static void Describe(engine::TypeBuilder<UI_OfferingUpgrades>& t);

private:
    const SO_Unit* baseMinionData_ = nullptr;
};

}  // namespace game
