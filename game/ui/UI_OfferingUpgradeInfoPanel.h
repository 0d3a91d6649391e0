#pragma once

#include <string>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
struct Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// One level line of a minion type's offering page: "LV n", what the level gives, and its mark
// (bought or not).
class UI_OfferingUpgradeInfoPanel : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> UpgradeLevelText;
    engine::Ref<engine::ui::Text> UpgradeDescText;
    engine::Ref<engine::ui::Image> UpgradeIcon;
    const engine::Sprite* BoughtSprite = nullptr;
    const engine::Sprite* NotBoughtSprite = nullptr;

    void Initialize(int level, const std::string& desc, bool isUpgraded);
    void SetUpgradeStatus(bool isUpgraded);
    void SetUpgraded() { SetUpgradeStatus(true); }

    static void Describe(engine::TypeBuilder<UI_OfferingUpgradeInfoPanel>& t);
};

}  // namespace game
