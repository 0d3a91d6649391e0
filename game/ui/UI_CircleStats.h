#pragma once

#include <string>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class SO_Unit;
class SummoningCircle;
class UI_MinionStats;

// The selected circle's panel: a sentence that sums the circle up, its five figures, and the
// cards of the minion it summons and, when its family has an evolution this battle, of the
// evolved minion.
class UI_CircleStats : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> CircleIcon;
    engine::Ref<engine::ui::Text> CircleDescription;
    engine::Ref<engine::ui::Text> SummonInterval;
    engine::Ref<engine::ui::Text> SummonAmount;
    engine::Ref<engine::ui::Text> Size;
    engine::Ref<engine::ui::Text> EvolutionChance;
    engine::Ref<engine::ui::Text> EssenceGeneration;
    engine::Ref<UI_MinionStats> minionStatPanel;
    engine::Ref<UI_MinionStats> evolutionStatPanel;

    void SetStats(const SummoningCircle* circle);

    // The summary sentence; without an evolution (null) the short form.
    static std::string Summary(const SummoningCircle& circle, const SO_Unit& minion, const SO_Unit* evolution);

    static void Describe(engine::TypeBuilder<UI_CircleStats>& t);
};

}  // namespace game
