#pragma once

#include <cstdint>

#include "game/custom_actions/CustomActionSystem.h"

namespace game {

// Changes the necromancer's battlefield: GraveyardSize is added to the graveyard board's height
// (0.5: half as tall again). The other modifiers are declared for designers and act on nothing;
// the content check warns about a template that sets one.
class CA_ModifyPlayerStats : public CustomActionSystem {
public:
    // Rebirth (all these are flat modifiers)
    float RebirthAmount = 0.0f;
    float RebirthHealthBonusPerLevel = 0.0f;
    // Essence
    float EssenceGeneration = 0.0f;
    float EssenceGenerationInterval = 0.0f;
    float StartingEssence = 0.0f;
    float MaxEssence = 0.0f;
    // Upgrade / level up
    float UpgradeCost_Base = 0.0f;
    float UpgradeCost_Increment = 0.0f;
    float UpgradeCost_IncrementEveryXLevel = 0.0f;
    float UpgradeCost_Increment_IncreaseEveryXLevel = 0.0f;
    // Level
    int32_t StartingLevel = 0;
    // Graveyard: below 0 smaller, 0 no change, above 0 larger
    float GraveyardSize = 0.0f;

    void RunAction() override;

    static void Describe(engine::TypeBuilder<CA_ModifyPlayerStats>& t);
};

}  // namespace game
