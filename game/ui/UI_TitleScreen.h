#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class GameObject;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class NecromancerSpriteGroup;
class UI_ArtifactSelection;
class UI_CrisisPage;
class UI_OfferingPage;
class UI_OverlordSelection;
class UI_RenownRewardPage;
class UI_RewardInfo;
class UI_RewardScreen;
class UI_RewardScreenPopup;

// The home page between battles. The necromancers whose fame level the player has reached stand
// on it as figures; touching one selects it (its name, title and power are shown), and the
// select button sends it onto the battlefield and starts a battle. The page opens the other
// pages as progress allows: renown always, offerings from fame level 4, the crisis page from
// wanted level 12, overlords and artifacts; it announces what newly reached fame levels bring,
// shows a badge while rewards wait to be collected, and tells once, ever, that the endgame has
// opened.
class UI_TitleScreen : public engine::Behaviour {
public:
    // UI
    engine::Ref<engine::ui::Text> GameVersionText;
    engine::Ref<engine::ui::Text> CharacterNameText;
    engine::Ref<engine::ui::Text> CharacterPowerText;
    engine::Ref<engine::GameObject> CharacterInfoGroup;
    engine::Ref<engine::ui::Button> ButtonSelect;
    engine::Ref<engine::ui::Button> HelpfulGhost;
    engine::Ref<engine::ui::Button> RenownButton;
    engine::Ref<engine::ui::Button> OfferingButton;
    engine::Ref<engine::ui::Button> CrisisButton;
    engine::Ref<engine::ui::Button> OverlordButton;
    engine::Ref<engine::ui::Button> ArtifactButton;
    engine::Ref<engine::ui::Button> RewardsButton;      // opens the rewards waiting to be collected
    engine::Ref<engine::GameObject> RewardBadge;        // on it while there are some
    engine::Ref<engine::Transform> SelectionCircle;
    engine::Ref<UI_RewardScreenPopup> RewardScreenPopup;
    engine::Ref<UI_RewardInfo> RewardInfoPopup;
    engine::Ref<UI_RewardScreen> RewardScreen;
    engine::Ref<engine::GameObject> EndgameUnlockPopup;
    const engine::AudioClip* EndgameUnlockPopupAudio = nullptr;
    // The pages the buttons open.
    engine::Ref<UI_RenownRewardPage> RenownPage;
    engine::Ref<UI_OfferingPage> OfferingPage;
    engine::Ref<UI_CrisisPage> CrisisPage;
    engine::Ref<UI_OverlordSelection> OverlordPage;
    engine::Ref<UI_ArtifactSelection> ArtifactPage;

    int prevFame = 0;  // the fame level when the page was made or the last battle started

    void InitTitleScreen() { RefreshPage(true); }
    void RefreshPage(bool showUnlocks);
    void SelectCharacter(NecromancerSpriteGroup* character);
    void UpdateCharacterInfo();
    void ConfirmSelection();
    void StartGame();
    void CharacterInfoGroupVisibility(bool isVisible);
    // The rewards button: the reward screen with what waits to be collected.
    void OpenRewards();
    void OpenRenown();
    void OpenOfferings();
    void OpenCrisis();
    void OpenOverlords();
    void OpenArtifacts();
    // Hides the endgame notice (its close control).
    void CloseEndgameNotice();

    NecromancerSpriteGroup* selectedCharacter() const { return selectedCharacter_.get(); }

    void Awake() override;
    void LateUpdate() override;

    static void Describe(engine::TypeBuilder<UI_TitleScreen>& t);

private:
    void ShowProgressButtons();

    engine::Ref<NecromancerSpriteGroup> selectedCharacter_;
    bool infoGroupVisible_ = true;
};

}  // namespace game
