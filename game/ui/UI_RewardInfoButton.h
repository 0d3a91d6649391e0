#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class SO_Item;
class SO_Necromancer;
class SO_Unit;

// One reward of the renown track or the reward pop-up: a necromancer (with its glow) or a minion
// type. Black and unusable until the player's fame reaches it; once usable, a press opens the
// title page's information panel about it.
class UI_RewardInfoButton : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> InfoButton;
    engine::Ref<engine::ui::Image> RewardIcon;
    engine::Ref<engine::ui::Image> HeroGlow;

    void Initialize(const SO_Necromancer* necromancer);
    void Initialize(const SO_Unit* minion);
    // A fame level's artifact or skulls (`amount`, 0 for an artifact), usable from that level.
    void Initialize(const SO_Item* item, int amount, int level);
    void EnableInfoButton();
    void DisableInfoButton();
    void OnButtonClicked();

    const SO_Necromancer* necromancerData() const { return necromancerData_; }
    const SO_Unit* minionData() const { return minionData_; }

    static void Describe(engine::TypeBuilder<UI_RewardInfoButton>& t);

private:
    void SetReachable(int level);

    const SO_Necromancer* necromancerData_ = nullptr;
    const SO_Unit* minionData_ = nullptr;
    const SO_Item* itemData_ = nullptr;
    int itemAmount_ = 0;
};

}  // namespace game
