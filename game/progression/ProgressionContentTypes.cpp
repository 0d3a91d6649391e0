#include "game/progression/ProgressionContentTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/progression/Offering.h"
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
}

}  // namespace game
