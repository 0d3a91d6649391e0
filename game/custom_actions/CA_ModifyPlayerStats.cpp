/*
 * Stretches the graveyard board in height and completes. Describe registers a whole set of player
 * modifiers, but GraveyardSize is the one that RunAction reads. The change is made to the board's
 * transform itself, so repeated runs add up.
 */
#include "game/custom_actions/CA_ModifyPlayerStats.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/units/BattleServices.h"

namespace game {

void CA_ModifyPlayerStats::Describe(engine::TypeBuilder<CA_ModifyPlayerStats>& t) {
    t.Base<CustomActionSystem>()
        .Field("RebirthAmount", &CA_ModifyPlayerStats::RebirthAmount)
        .Field("RebirthHealthBonusPerLevel", &CA_ModifyPlayerStats::RebirthHealthBonusPerLevel)
        .Field("EssenceGeneration", &CA_ModifyPlayerStats::EssenceGeneration)
        .Field("EssenceGenerationInterval", &CA_ModifyPlayerStats::EssenceGenerationInterval)
        .Field("StartingEssence", &CA_ModifyPlayerStats::StartingEssence)
        .Field("MaxEssence", &CA_ModifyPlayerStats::MaxEssence)
        .Field("UpgradeCost_Base", &CA_ModifyPlayerStats::UpgradeCost_Base)
        .Field("UpgradeCost_Increment", &CA_ModifyPlayerStats::UpgradeCost_Increment)
        .Field("UpgradeCost_IncrementEveryXLevel", &CA_ModifyPlayerStats::UpgradeCost_IncrementEveryXLevel)
        .Field("UpgradeCost_Increment_IncreaseEveryXLevel", &CA_ModifyPlayerStats::UpgradeCost_Increment_IncreaseEveryXLevel)
        .Field("StartingLevel", &CA_ModifyPlayerStats::StartingLevel)
        .Field("GraveyardSize", &CA_ModifyPlayerStats::GraveyardSize);
}

void CA_ModifyPlayerStats::RunAction() {
    if (engine::GameObject* graveyard = battle::GraveyardObject()) {
        engine::Vector3 s = graveyard->transform()->localScale();
        // Added to the scale, not multiplied: a height scale of 1 with 0.5 becomes 1.5, and a
        // second run makes it 2. The share gained therefore depends on the scale the board already
        // has.
        s.y += GraveyardSize;
        // s is a copy, so the new height takes effect only once it is written back.
        graveyard->transform()->SetLocalScale(s);
    }
    ActionComplete();
}

}  // namespace game
