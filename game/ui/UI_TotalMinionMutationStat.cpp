/*
 * Turns the player's current minion bonuses into signed, coloured lines of text. RefreshUI
 * converts each bonus to the number to show, and UpdateText writes it, with text and colour both
 * taken from the same rounding in Shown.
 */
#include "game/ui/UI_TotalMinionMutationStat.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Color.h"
#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "game/units/BattleServices.h"

namespace game {

namespace {

// The amount as the line shows it: rounded to the format's decimals, so the sign and the colour
// follow the number the player reads (float noise of 1e-7 is neither a gain nor a loss).
float Shown(float amount, const std::string& fractionalDisplay) {
    // Any format other than "F0" and "F2" is rounded to one decimal, so a new one such as "F3"
    // needs its own case here.
    const float scale = fractionalDisplay == "F0" ? 1.0f : fractionalDisplay == "F2" ? 100.0f : 10.0f;
    const float r = std::round(amount * scale) / scale;
    // An amount of -0.04 with "F1" rounds to -0, which compares equal to 0 and is replaced by
    // plain 0; it then reads "+0.0".
    return r == 0.0f ? 0.0f : r;  // never -0
}

}  // namespace

std::string UI_TotalMinionMutationStat::FormatAmount(float amount, const std::string& suffix,
                                                     const std::string& fractionalDisplay) {
    const float shown = Shown(amount, fractionalDisplay);
    const std::string s = engine::Format("{0:" + fractionalDisplay + "}", shown);
    // A negative number brings its own minus sign, so only the plus is added, for zero as well.
    return (shown >= 0.0f ? "+" : "") + s + suffix;
}

void UI_TotalMinionMutationStat::UpdateText(float amount, const std::string& suffix, engine::ui::Text* textBox,
                                            const std::string& fractionalDisplay) {
    if (textBox == nullptr) return;
    textBox->text = FormatAmount(amount, suffix, fractionalDisplay);
    const float shown = Shown(amount, fractionalDisplay);
    if (shown > 0.0f) textBox->color = engine::Color::green();
    else if (shown < 0.0f) textBox->color = engine::Color::red();
    else textBox->color = engine::Color::white();
}

void UI_TotalMinionMutationStat::RefreshUI() {
    // One set of bonuses is read for all the lines, so they agree with each other.
    const battle::MinionBonuses b = battle::PlayerMinionBonuses();
    // Factors have 1 as their neutral value: 1.25 becomes "+25.0%" and 0.9 becomes "-10.0%".
    UpdateText((b.health - 1.0f) * 100.0f, "%", Health.get(), "F1");
    UpdateText(static_cast<float>(b.life), "", Life.get(), "F0");
    UpdateText((b.damage - 1.0f) * 100.0f, "%", Damage.get(), "F1");
    UpdateText((b.aspd - 1.0f) * 100.0f, "%", AttackSpeed.get(), "F1");
    UpdateText((b.range - 1.0f) * 100.0f, "%", AttackRange.get(), "F1");
    // The critical chance is a plain fraction with 0 as neutral, so no 1 is taken off: 0.05
    // becomes "+5.0%".
    UpdateText(b.crit * 100.0f, "%", CritChance.get(), "F1");
    UpdateText((b.area - 1.0f) * 100.0f, "%", AttackArea.get(), "F1");
}

void UI_TotalMinionMutationStat::Describe(engine::TypeBuilder<UI_TotalMinionMutationStat>& t) {
    t.Field("Health", &UI_TotalMinionMutationStat::Health)
        .Field("Life", &UI_TotalMinionMutationStat::Life)
        .Field("Damage", &UI_TotalMinionMutationStat::Damage)
        .Field("AttackSpeed", &UI_TotalMinionMutationStat::AttackSpeed)
        .Field("CritChance", &UI_TotalMinionMutationStat::CritChance)
        .Field("AttackRange", &UI_TotalMinionMutationStat::AttackRange)
        .Field("AttackArea", &UI_TotalMinionMutationStat::AttackArea)
        .Method("RefreshUI", &UI_TotalMinionMutationStat::RefreshUI);
}

}  // namespace game
