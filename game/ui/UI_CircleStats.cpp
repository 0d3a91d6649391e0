/*
 * Fills the panel of one summoning circle from its live figures and its type data. SetStats writes
 * the icon and the five figures first, then looks up the minion and its evolution, fills their
 * cards and ends with the sentence from Summary. Both units go through GetUnitDataWithUpgrades, so
 * the cards and the sentence speak of the upgraded versions. Nothing is refreshed by itself: a
 * changed circle needs another SetStats call.
 */
#include "game/ui/UI_CircleStats.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/circles/SO_SummoningCircle.h"
#include "game/circles/SummoningCircle.h"
#include "game/flow/GameConstants.h"
#include "game/ui/UI_MinionStats.h"
#include "game/units/BattleServices.h"
#include "game/units/SO_Unit.h"
#include "game/ui/LabelWriting.h"

namespace game {

namespace {
// To one decimal, an exact half going to the even neighbour (1.25 -> 1.2), in its shortest form.
std::string OneDecimal(float value) { return engine::FloatToString(engine::Mathf::Round(value * 10.0f) / 10.0f); }
}  // namespace

// Only the size and the evolution chance are rounded here; essence, amount and interval are passed
// on as the circle gives them. The chance is a fraction, so 0.125 becomes 12.5 and reads as
// "12.5%", and a size of 1.25 reads as 1.2.
std::string UI_CircleStats::Summary(const SummoningCircle& circle, const SO_Unit& minion, const SO_Unit* evolution) {
    const std::string size = GameConstants::GetCircleSizeDescription(circle.circleSize());
    const std::string sizeValue = OneDecimal(circle.circleSize());
    if (evolution == nullptr) {
        return engine::Format(
            "{0} ({1}) summoning circle that generates {2} essence every second.\nSummons {3} {4} every {5} seconds.",
            size, sizeValue, circle.xpGeneration(), circle.summonAmount(), minion.Name, circle.summonInterval());
    }
    return engine::Format(
        "{0} ({1}) summoning circle that generates {2} essence every second.\nSummons {3} {4} every {5} seconds "
        "with a {6}% chance to evolve into {7}.",
        size, sizeValue, circle.xpGeneration(), circle.summonAmount(), minion.Name, circle.summonInterval(),
        OneDecimal(circle.evolutionChance() * 100.0f), evolution->Name);
}

// A null circle or one without type data leaves the panel as it was, still showing whatever circle
// was set before.
void UI_CircleStats::SetStats(const SummoningCircle* circle) {
    if (circle == nullptr) return;
    const SO_SummoningCircle* type = circle->summonCircleData();
    if (type == nullptr) return;
    if (engine::ui::Image* icon = CircleIcon.get()) {
        icon->sprite = type->CircleSprite;
        icon->color = type->CircleColor;  // as the emblem shows on the ground
    }
    // The figures are rounded more coarsely than the sentence: an interval of 2.4 shows as 2 here
    // but goes unrounded into Summary.
    SetText(SummonInterval, engine::Format("{0:F0}", circle->summonInterval()));
    SetText(SummonAmount, std::to_string(circle->summonAmount()));
    SetText(Size, engine::Format("{0:F1}", circle->circleSize()));
    // Scaled from a fraction to a percentage without decimals, so 0.124 shows as 12% here and as
    // 12.4% in the sentence.
    SetText(EvolutionChance, engine::Format("{0:F0}%", circle->evolutionChance() * 100.0f));
    SetText(EssenceGeneration, engine::Format("{0}/s", circle->xpGeneration()));

    const SO_Unit* minion = type->MinionToSummon != nullptr ? type->MinionToSummon->GetUnitDataWithUpgrades() : nullptr;
    // Without a minion there is no sentence to write, so the old one is cleared. The figures above
    // are already up to date, while the two cards are not touched.
    if (minion == nullptr) {
        SetText(CircleDescription, "");
        return;
    }
    if (UI_MinionStats* panel = minionStatPanel.get()) panel->SetStats(minion);
    // The evolution depends on the circle's base type and is null when that family has none. The
    // upgrade lookup must therefore wait for the null check.
    const SO_Unit* evolution = battle::MinionEvolution(type->CircleBaseType);
    if (evolution != nullptr) evolution = evolution->GetUnitDataWithUpgrades();
    if (UI_MinionStats* panel = evolutionStatPanel.get()) {
        // The card is hidden when there is no evolution, so it cannot go on showing one from the
        // circle selected before.
        panel->gameObject()->SetActive(evolution != nullptr);
        if (evolution != nullptr) panel->SetStats(evolution);
    }
    // A null evolution is passed on as it is and makes Summary choose the short form.
    SetText(CircleDescription, Summary(*circle, *minion, evolution));
}

void UI_CircleStats::Describe(engine::TypeBuilder<UI_CircleStats>& t) {
    t.Field("CircleIcon", &UI_CircleStats::CircleIcon)
        .Field("CircleDescription", &UI_CircleStats::CircleDescription)
        .Field("SummonInterval", &UI_CircleStats::SummonInterval)
        .Field("SummonAmount", &UI_CircleStats::SummonAmount)
        .Field("Size", &UI_CircleStats::Size)
        .Field("EvolutionChance", &UI_CircleStats::EvolutionChance)
        .Field("EssenceGeneration", &UI_CircleStats::EssenceGeneration)
        .Field("minionStatPanel", &UI_CircleStats::minionStatPanel)
        .Field("evolutionStatPanel", &UI_CircleStats::evolutionStatPanel);
}

}  // namespace game
