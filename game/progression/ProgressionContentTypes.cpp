#include "game/progression/ProgressionContentTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/artifacts/Artifact.h"
#include "game/artifacts/Artifact_Instant.h"
#include "game/artifacts/Artifact_Interval.h"
#include "game/artifacts/Artifact_LevelUp.h"
#include "game/artifacts/Artifact_Unique_FlaskOfEternalRage.h"
#include "game/progression/Offering.h"
#include "game/progression/SO_Item.h"
#include "game/progression/SO_UnlockableContent.h"
#include "game/progression/UnlockCondition.h"
#include "game/progression/UnlockCondition_GameCount.h"
#include "game/progression/UnlockManager.h"
#include "game/ui/UI_CrisisPage.h"
#include "game/ui/UI_EndScreen.h"
#include "game/ui/UI_MinionGameStatGroup.h"
#include "game/ui/UI_OfferingButton.h"
#include "game/ui/UI_OfferingPage.h"
#include "game/ui/UI_OfferingUpgradeInfoPanel.h"
#include "game/ui/UI_OfferingUpgrades.h"
#include "game/ui/UI_RewardInfo.h"

namespace game {

void RegisterProgressionContentTypes(engine::TypeRegistry& types) {
    // The results of a battle.
    types.Register<UI_EndScreen>();
    types.Register<UI_MinionGameStatGroup>();
    // Offerings.
    types.Register<Offering>();
    types.Register<UI_RewardInfo>();
    types.Register<UI_OfferingPage>();
    types.Register<UI_OfferingButton>();
    types.Register<UI_OfferingUpgrades>();
    types.Register<UI_OfferingUpgradeInfoPanel>();
    // The crisis page.
    types.Register<UI_CrisisPage>();
    // Unlocks: items, overlords' conditions, the unlockable content and the fame levels' rewards.
    types.Register<SO_Item>();
    types.Register<UnlockCondition>();
    types.Register<UnlockCondition_GameCount>();
    types.Register<SO_UnlockableContent>();
    types.Register<SO_LevelUnlock>();
    types.Register<UnlockManager>();
    // Artifacts.
    types.Register<Artifact>();
    types.Register<Artifact_Instant>();
    types.Register<Artifact_Interval>();
    types.Register<Artifact_LevelUp>();
    types.Register<Artifact_Unique_FlaskOfEternalRage>();
}

}  // namespace game
