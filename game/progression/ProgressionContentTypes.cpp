/*
 * Hands the registry the component and asset types used outside battle, one Register call for
 * each, grouped by the screen or feature they serve. Register is a template that takes the type
 * itself, so a new entry here needs its header included above.
 */
#include "game/progression/ProgressionContentTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/artifacts/Artifact.h"
#include "game/artifacts/Artifact_Instant.h"
#include "game/artifacts/Artifact_Interval.h"
#include "game/artifacts/Artifact_LevelUp.h"
#include "game/artifacts/Artifact_Unique_FlaskOfEternalRage.h"
#include "game/necromancer/PlayerSelectCharacter.h"
#include "game/progression/Offering.h"
#include "game/progression/SO_Item.h"
#include "game/progression/SO_UnlockableContent.h"
#include "game/progression/UnlockCondition.h"
#include "game/progression/UnlockCondition_GameCount.h"
#include "game/progression/UnlockManager.h"
#include "game/ui/UI_ArtifactSelection.h"
#include "game/ui/UI_ArtifactSlot.h"
#include "game/ui/UI_CrisisPage.h"
#include "game/ui/UI_EndScreen.h"
#include "game/ui/UI_GridElement_Artifact.h"
#include "game/ui/UI_GridElement_Overlord.h"
#include "game/ui/UI_MinionGameStatGroup.h"
#include "game/ui/UI_OfferingButton.h"
#include "game/ui/UI_OfferingPage.h"
#include "game/ui/UI_OfferingUpgradeInfoPanel.h"
#include "game/ui/UI_OfferingUpgrades.h"
#include "game/ui/UI_OverlordSelection.h"
#include "game/ui/UI_RenownRewardPage.h"
#include "game/ui/UI_RewardGroup.h"
#include "game/ui/UI_RewardInfo.h"
#include "game/ui/UI_RewardInfoButton.h"
#include "game/ui/UI_RewardScreen.h"
#include "game/ui/UI_RewardScreenPopup.h"
#include "game/ui/UI_RewardTrack.h"
#include "game/ui/UI_TitleScreen.h"

namespace game {

void RegisterProgressionContentTypes(engine::TypeRegistry& types) {
    // The title screen.
    types.Register<UI_TitleScreen>();
    types.Register<PlayerSelectCharacter>();
    // The results of a battle.
    types.Register<UI_EndScreen>();
    types.Register<UI_MinionGameStatGroup>();
    // Offerings.
    types.Register<Offering>();
    // Listed with the offerings despite its reward name; the other reward widgets are in the
    // renown group.
    types.Register<UI_RewardInfo>();
    types.Register<UI_OfferingPage>();
    types.Register<UI_OfferingButton>();
    types.Register<UI_OfferingUpgrades>();
    types.Register<UI_OfferingUpgradeInfoPanel>();
    // Renown: the track, its groups and buttons, the pop-up after a battle, the reward screen.
    types.Register<UI_RenownRewardPage>();
    types.Register<UI_RewardGroup>();
    types.Register<UI_RewardInfoButton>();
    types.Register<UI_RewardScreenPopup>();
    types.Register<UI_RewardTrack>();
    types.Register<UI_RewardScreen>();
    // The crisis page.
    types.Register<UI_CrisisPage>();
    // Unlocks: items, overlords' conditions, the unlockable content and the fame levels' rewards.
    types.Register<SO_Item>();
    // An abstract type, since GetDescription is pure virtual, so it cannot be instantiated itself.
    // Its Category field reaches concrete conditions through Base<UnlockCondition>() in their
    // Describe.
    types.Register<UnlockCondition>();
    types.Register<UnlockCondition_GameCount>();
    types.Register<SO_UnlockableContent>();
    // Declared in SO_UnlockableContent.h beside the content list, so it has no include of its own.
    types.Register<SO_LevelUnlock>();
    types.Register<UnlockManager>();
    // The overlord page and its grid element sit with the unlocks, because the overlords'
    // conditions are registered here too.
    types.Register<UI_OverlordSelection>();
    types.Register<UI_GridElement_Overlord>();
    // Artifacts.
    types.Register<Artifact>();
    // The artifact kinds follow their common Artifact entry; a new kind needs its own line, as
    // registering Artifact names only that one type.
    types.Register<Artifact_Instant>();
    types.Register<Artifact_Interval>();
    types.Register<Artifact_LevelUp>();
    types.Register<Artifact_Unique_FlaskOfEternalRage>();
    types.Register<UI_ArtifactSelection>();
    types.Register<UI_GridElement_Artifact>();
    types.Register<UI_ArtifactSlot>();
}

}  // namespace game
