#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
struct Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class SO_Unit;
class UI_OfferingUpgrades;

// One minion type on the offering page: its icon (black and unusable until the player's fame
// reaches the type) and one mark per offering level bought. A press opens the type's upgrade
// page.
class UI_OfferingButton : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> InfoButton;
    engine::Ref<engine::ui::Image> MinionIcon;
    engine::Ref<engine::ui::Text> NameText;
    std::vector<engine::Ref<engine::ui::Image>> UpgradeIcons;
    const engine::Sprite* BoughtSprite = nullptr;
    const engine::Sprite* NotBoughtSprite = nullptr;

    void Initialize(const SO_Unit* unitData, UI_OfferingUpgrades* upgradePage);
    void RefreshUpgradeIcons();
    void OnButtonClicked();

    const SO_Unit* baseMinionData() const { return baseMinionData_; }

    static void Describe(engine::TypeBuilder<UI_OfferingButton>& t);

private:
    const SO_Unit* baseMinionData_ = nullptr;
    engine::Ref<UI_OfferingUpgrades> offeringUpgradePage_;
};

}  // namespace game
