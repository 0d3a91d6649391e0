#pragma once

#include <string>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class SO_Item;
class SO_Necromancer;
class SO_Unit;

// The information panel of a reward or an offering: for a minion, what kind it is, its picture,
// name and description with its tags, and its own figures (without battle bonuses), the range
// and area rows only for the minions they apply to; for a necromancer, its portrait, name and
// power.
class UI_RewardInfo : public engine::Behaviour {
public:
    // General Info
    engine::Ref<engine::ui::Text> TitleText;
    engine::Ref<engine::ui::Image> Icon;
    engine::Ref<engine::ui::Text> NameText;
    engine::Ref<engine::ui::Text> DescText;
    // Minion Stats
    engine::Ref<engine::ui::Text> Stat_Health;
    engine::Ref<engine::ui::Text> Stat_Damage;
    engine::Ref<engine::ui::Text> Stat_ASPD;
    engine::Ref<engine::ui::Text> Stat_Crit;
    engine::Ref<engine::ui::Text> Stat_Life;
    engine::Ref<engine::ui::Text> Stat_Range;
    engine::Ref<engine::ui::Text> Stat_Area;
    // Stat Group
    engine::Ref<engine::GameObject> StatGroup;
    engine::Ref<engine::GameObject> StatGroup_Range;
    engine::Ref<engine::GameObject> StatGroup_Area;

    void ShowRewardInfo(const SO_Unit* newData);
    // A necromancer: its portrait, name and power, without the minion figures.
    void ShowRewardInfo(const SO_Necromancer* necromancer);
    // A fame level's other reward: an artifact, or skulls (`amount` of them, 0 for an artifact).
    void ShowRewardInfo(const SO_Item* item, int amount);
    // Hides the panel (its close control).
    void Hide();

    // "EVOLVED MINION", "SUMMONED MINION", "FORBIDDEN MINION" or "BASIC MINION".
    static std::string MinionKindTitle(const SO_Unit& unit);

    static void Describe(engine::TypeBuilder<UI_RewardInfo>& t);

private:
    void Show();
};

}  // namespace game
