#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class SO_Unit;
struct MinionGameStats;

// One row of the results page: a minion type that fought, with its icon, its name, how many
// were summoned and the damage they dealt.
class UI_MinionGameStatGroup : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> Icon;
    engine::Ref<engine::ui::Text> Name;
    engine::Ref<engine::ui::Text> Summoned;
    engine::Ref<engine::ui::Text> DamageDealt;

    void InitializeGameStat(const SO_Unit* minionData, const MinionGameStats& stats);

    static void Describe(engine::TypeBuilder<UI_MinionGameStatGroup>& t);
};

}  // namespace game
