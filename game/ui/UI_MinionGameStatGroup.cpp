/*
 * Copies one minion type's icon, name and totals into the row's widgets at the moment of the call;
 * later changes to the stats need another call.
 */
#include "game/ui/UI_MinionGameStatGroup.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "game/flow/GameStats.h"
#include "game/ui/LabelWriting.h"
#include "game/units/SO_Unit.h"

namespace game {

void UI_MinionGameStatGroup::InitializeGameStat(const SO_Unit* minionData, const MinionGameStats& stats) {
    // Without unit data the row keeps whatever it showed before, figures included.
    if (minionData == nullptr) return;
    if (engine::ui::Image* icon = Icon.get()) icon->sprite = minionData->UI_Icon;
    SetText(Name, minionData->Name);
    // Damage is written without decimals; the summon count goes in as it is.
    SetText(DamageDealt, engine::Format("{0:F0}", stats.totalDamageDealt));
    SetText(Summoned, std::to_string(stats.totalSummoned));
}

void UI_MinionGameStatGroup::Describe(engine::TypeBuilder<UI_MinionGameStatGroup>& t) {
    t.Field("Icon", &UI_MinionGameStatGroup::Icon)
        .Field("Name", &UI_MinionGameStatGroup::Name)
        .Field("Summoned", &UI_MinionGameStatGroup::Summoned)
        .Field("DamageDealt", &UI_MinionGameStatGroup::DamageDealt);
}

}  // namespace game
