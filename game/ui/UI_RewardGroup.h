#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class SO_Item;
class SO_Necromancer;
class SO_Unit;
class UI_RewardInfoButton;

// One fame level of the renown track: its number and the rewards it brings.
class UI_RewardGroup : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> LevelText;
    const UI_RewardInfoButton* RewardInfoTemplate = nullptr;
    engine::Ref<engine::Transform> RewardPanel;

    void Initialize(int newLevel);
    void AddNecromancerReward(const SO_Necromancer* necromancer);
    void AddMinionReward(const SO_Unit* minion);
    // An artifact, or skulls (`amount`), that the group's fame level brings.
    void AddItemReward(const SO_Item* item, int amount);

    int level() const { return level_; }

    static void Describe(engine::TypeBuilder<UI_RewardGroup>& t);

private:
    UI_RewardInfoButton* AddButton();

    int level_ = 0;
};

}  // namespace game
