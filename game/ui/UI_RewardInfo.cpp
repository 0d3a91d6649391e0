/*
 * Fills one shared panel with a minion, a necromancer or an item. Each ShowRewardInfo overload
 * ignores null, leaving the panel as it was, and otherwise activates the panel before writing the
 * labels. The stat block is switched on or off on every call, because the panel is reused and
 * would otherwise keep the state of the reward shown before.
 */
#include "game/ui/UI_RewardInfo.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/necromancer/SO_Necromancer.h"
#include "game/powers/SO_Power.h"
#include "game/progression/SO_Item.h"
#include "game/ui/LabelWriting.h"
#include "game/units/SO_Unit.h"

namespace game {

// The first match wins, so the order of the tests is a ranking: a minion tagged both Evolution and
// Summoned is titled "EVOLVED MINION". One with none of the three tags is basic.
std::string UI_RewardInfo::MinionKindTitle(const SO_Unit& unit) {
    if (HasAnyTag(unit.tag, MinionTags::Evolution)) return "EVOLVED MINION";
    if (HasAnyTag(unit.tag, MinionTags::Summoned)) return "SUMMONED MINION";
    if (HasAnyTag(unit.tag, MinionTags::Forbidden)) return "FORBIDDEN MINION";
    return "BASIC MINION";
}

void UI_RewardInfo::Show() {
    gameObject()->SetActive(true);
    // A panel opened from a list is drawn over it.
    transform()->SetAsLastSibling();
}

void UI_RewardInfo::Hide() { gameObject()->SetActive(false); }

void UI_RewardInfo::ShowRewardInfo(const SO_Unit* newData) {
    if (newData == nullptr) return;
    Show();
    SetText(TitleText, MinionKindTitle(*newData));
    if (engine::ui::Image* icon = Icon.get()) icon->sprite = newData->UnitSprite;
    SetText(NameText, newData->Name);
    // The tags go on a line of their own below the description, in a size set by rich text markup.
    SetText(DescText, newData->Description + "\n<size=28>" + MinionTagsToString(newData->tag) + "</size>");
    SetShown(StatGroup, true);
    SetText(Stat_Health, engine::Format("{0:F0}", newData->Health));
    SetText(Stat_Damage, engine::Format("{0:F1}", newData->Damage));
    // The panel shows seconds between attacks, not attacks per second: 2 per second reads "0.5s".
    // A rate of 0 or less reads "0.0s" and avoids a division by zero.
    const float interval = newData->AttacksPerSecond > 0.0f ? 1.0f / newData->AttacksPerSecond : 0.0f;
    SetText(Stat_ASPD, engine::Format("{0:F1}s", interval));
    // The chance is stored as a fraction, so 0.25 reads "25%".
    SetText(Stat_Crit, engine::Format("{0:F0}%", newData->CritChance * 100.0f));
    SetText(Stat_Life, std::to_string(newData->Life));
    const bool ranged = HasAnyTag(newData->tag, MinionTags::Range);
    const bool area = HasAnyTag(newData->tag, MinionTags::Area);
    SetShown(StatGroup_Range, ranged);
    SetShown(StatGroup_Area, area);
    // The range and area texts are written only when their row is shown; a hidden row keeps its
    // old text until a minion with that tag comes along.
    if (ranged) SetText(Stat_Range, engine::Format("{0:F1}", newData->AttackRange));
    if (area) SetText(Stat_Area, engine::Format("{0:F1}", newData->AttackArea));
}

void UI_RewardInfo::ShowRewardInfo(const SO_Necromancer* necromancer) {
    if (necromancer == nullptr) return;
    Show();
    SetText(TitleText, "NECROMANCER");
    if (engine::ui::Image* icon = Icon.get()) icon->sprite = necromancer->Icon;
    SetText(NameText, necromancer->Name);
    SetText(DescText, necromancer->PowerData != nullptr ? necromancer->PowerData->Description : "");
    SetShown(StatGroup, false);
}

void UI_RewardInfo::ShowRewardInfo(const SO_Item* item, int amount) {
    if (item == nullptr) return;
    Show();
    // The amount alone tells the two kinds apart: 5 gives "SKULLS" and puts "5 " before the item's
    // name, while 0 gives "ARTIFACT" and the bare name.
    SetText(TitleText, amount > 0 ? "SKULLS" : "ARTIFACT");
    if (engine::ui::Image* icon = Icon.get()) icon->sprite = item->Icon;
    SetText(NameText, amount > 0 ? std::to_string(amount) + " " + item->Name : item->Name);
    SetText(DescText, item->Description);
    SetShown(StatGroup, false);
}

void UI_RewardInfo::Describe(engine::TypeBuilder<UI_RewardInfo>& t) {
    t.Field("TitleText", &UI_RewardInfo::TitleText)
        .Field("Icon", &UI_RewardInfo::Icon)
        .Field("NameText", &UI_RewardInfo::NameText)
        .Field("DescText", &UI_RewardInfo::DescText)
        .Field("Stat_Health", &UI_RewardInfo::Stat_Health)
        .Field("Stat_Damage", &UI_RewardInfo::Stat_Damage)
        .Field("Stat_ASPD", &UI_RewardInfo::Stat_ASPD)
        .Field("Stat_Crit", &UI_RewardInfo::Stat_Crit)
        .Field("Stat_Life", &UI_RewardInfo::Stat_Life)
        .Field("Stat_Range", &UI_RewardInfo::Stat_Range)
        .Field("Stat_Area", &UI_RewardInfo::Stat_Area)
        .Field("StatGroup", &UI_RewardInfo::StatGroup)
        .Field("StatGroup_Range", &UI_RewardInfo::StatGroup_Range)
        .Field("StatGroup_Area", &UI_RewardInfo::StatGroup_Area)
        .Method("Hide", &UI_RewardInfo::Hide);
}

}  // namespace game
