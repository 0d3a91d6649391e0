#pragma once

#include <string>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace game {

// The totals of every mutation bonus of the running battle, one line each, as signed
// percentages (lives as a signed count): white at zero, green above, red below; the sign is
// always written, so the colour is never the only cue.
class UI_TotalMinionMutationStat : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> Health;
    engine::Ref<engine::ui::Text> Life;
    engine::Ref<engine::ui::Text> Damage;
    engine::Ref<engine::ui::Text> AttackSpeed;
    engine::Ref<engine::ui::Text> CritChance;
    engine::Ref<engine::ui::Text> AttackRange;
    engine::Ref<engine::ui::Text> AttackArea;

    // Redraws the seven lines from the mutation manager's accumulators (neutral without one).
    void RefreshUI();
    // One line: the amount written with the format ("F1" one decimal, "F0" none), signed, then
    // the suffix.
    static void UpdateText(float amount, const std::string& suffix, engine::ui::Text* textBox,
                           const std::string& fractionalDisplay);
    static std::string FormatAmount(float amount, const std::string& suffix, const std::string& fractionalDisplay);

    static void Describe(engine::TypeBuilder<UI_TotalMinionMutationStat>& t);
};

}  // namespace game
