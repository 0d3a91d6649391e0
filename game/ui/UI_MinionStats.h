#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class SO_Unit;

// A minion type's card: its icon, description and tags, and its fighting figures with the
// run's mutation bonuses applied (health, lives, damage, attack interval, range, crit, area);
// the range, area and lives rows show only for the minions they apply to. A summoner's card
// adds a card of the minion it summons below it, made once from SummonedTemplate.
class UI_MinionStats : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> Icon;
    engine::Ref<engine::ui::Text> Description;
    engine::Ref<engine::ui::Text> Tags;
    engine::Ref<engine::ui::Text> Health;
    engine::Ref<engine::ui::Text> Life;
    engine::Ref<engine::ui::Text> Damage;
    engine::Ref<engine::ui::Text> AttackSpeed;
    engine::Ref<engine::ui::Text> AttackRange;
    engine::Ref<engine::ui::Text> CritChance;
    engine::Ref<engine::ui::Text> AttackArea;
    engine::Ref<engine::GameObject> RangeGroup;
    engine::Ref<engine::GameObject> AreaGroup;
    engine::Ref<engine::GameObject> LifeGroup;
    engine::Ref<engine::Transform> MinionPanelGroup;
    const UI_MinionStats* SummonedTemplate = nullptr;

    void SetStats(const SO_Unit* minionData);
    UI_MinionStats* summonedStats() const { return summonedStats_.get(); }

    static void Describe(engine::TypeBuilder<UI_MinionStats>& t);

private:
    engine::Ref<UI_MinionStats> summonedStats_;
};

}  // namespace game
