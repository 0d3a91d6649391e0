#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class SO_Item;

// Reveals what waits to be collected, one item at a time: the summon button shows the next item
// (its picture with a ray, its name and description), the other hides it again; once nothing is
// left, the screen closes and the title screen is back. A reward is collected (it waits no
// longer) when it is shown.
class UI_RewardScreen : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> PendingPayment;
    engine::Ref<engine::ui::Image> LootIcon;
    engine::Ref<engine::ui::Text> LootName;
    engine::Ref<engine::ui::Text> LootDescription;
    engine::Ref<engine::ui::RectTransform> LootRay;
    engine::Ref<engine::ui::Button> BTN_SummonReward;
    engine::Ref<engine::ui::Button> BTN_HideReward;
    engine::Ref<engine::GameObject> CircleCenterIcon;

    int currRewardIndex = 0;
    int pendingPaymentCount = 0;

    void Init();
    void SummonReward();
    void HideReward();

    const std::vector<const SO_Item*>& newUnlocks() const { return newUnlocks_; }

    static void Describe(engine::TypeBuilder<UI_RewardScreen>& t);

private:
    void ShowLoot(bool shown);

    std::vector<const SO_Item*> newUnlocks_;
};

}  // namespace game
