/*
 * Drives the title page around one selected figure and the player's fame and wanted levels.
 * RefreshPage brings the page up to date: it restores the selection, announces fame gained since
 * prevFame and decides which progress buttons show. ConfirmSelection hands the chosen necromancer
 * to the player and goes on to StartGame, which records the fame as the new prevFame and switches
 * the game state. LateUpdate keeps the reward button and badge in step with the unlock manager,
 * while infoGroupVisible_ can hide all of these controls together.
 */
#include "game/ui/UI_TitleScreen.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameVersion.h"
#include "game/flow/GameConstants.h"
#include "game/flow/GameManager.h"
#include "game/necromancer/NecromancerSpriteGroup.h"
#include "game/necromancer/Player.h"
#include "game/necromancer/SO_Necromancer.h"
#include "game/persistence/SaveLoadSystem.h"
#include "game/powers/SO_Power.h"
#include "game/progression/UnlockManager.h"
#include "game/ui/LabelWriting.h"
#include "game/ui/UI_ArtifactSelection.h"
#include "game/ui/UI_CrisisPage.h"
#include "game/ui/UI_OfferingPage.h"
#include "game/ui/UI_OverlordSelection.h"
#include "game/ui/UI_RenownRewardPage.h"
#include "game/ui/UI_RewardInfo.h"
#include "game/ui/UI_RewardScreen.h"
#include "game/ui/UI_RewardScreenPopup.h"

namespace game {

void UI_TitleScreen::Awake() {
    // Until the save is loaded the player's fame is not known: the first refresh takes it.
    prevFame = -1;
}

// Does nothing until a player exists. With showUnlocks false the popup for new fame levels is
// skipped, but the level unlocks, the buttons and the endgame notice are still handled.
void UI_TitleScreen::RefreshPage(bool showUnlocks) {
    Player* player = Player::Instance.get();
    if (player == nullptr) return;
    for (const engine::Ref<NecromancerSpriteGroup>& figure : player->Characters) {
        if (NecromancerSpriteGroup* f = figure.get()) f->CheckIsUnlocked();
    }
    SetText(GameVersionText, std::string("v") + GameVersion());

    // StartGame hid the ring, so each refresh brings it back before a figure is selected.
    if (engine::Transform* circle = SelectionCircle.get()) circle->gameObject()->SetActive(true);
    if (NecromancerSpriteGroup* selected = selectedCharacter_.get()) {
        // The reset goes first because SelectCharacter places the ring at the position the figure
        // has at that moment. Selecting it again also rewrites the name and power texts.
        selected->ResetCharacterToSelectionScreen();
        SelectCharacter(selected);
    } else if (!player->Characters.empty() && player->Characters.front()) {
        SelectCharacter(player->Characters.front().get());
    }

    const int fame = player->GetActualFameLevel();
    // The first visit after a launch announces nothing: the fame was earned in earlier sessions.
    if (prevFame < 0) prevFame = fame;
    // With prevFame 3 and fame 5 the popup receives 3 and 5. prevFame is not advanced here but in
    // StartGame, so until a battle starts a further refresh with showUnlocks announces the same
    // range.
    if (showUnlocks && prevFame < fame) {
        if (UI_RewardScreenPopup* popup = RewardScreenPopup.get()) popup->ShowNewReward(prevFame, fame);
    }
    // What the fame level brings besides necromancers and minions waits to be collected.
    if (UnlockManager* unlocks = UnlockManager::Instance.get()) unlocks->CheckLevelUnlocks(fame);

    ShowProgressButtons();

    if (!player->EndgameUnlockPanelShown && player->GetActualWantedLevel() >= GameConstants::crisisWantedLevelReq) {
        // The flag is set before the save below, so that the saved state can already include it.
        player->EndgameUnlockPanelShown = true;
        // Kept at once, so the notice is never shown twice, even if the game is closed now.
        if (SaveLoadSystem* saves = SaveLoadSystem::Instance.get()) saves->SaveGame();
        SetShown(EndgameUnlockPopup, true);
        if (GameManager* gm = GameManager::Instance.get()) gm->PlaySFX(EndgameUnlockPopupAudio, 1.0f, 256, 1, true);
    }
}

// These two buttons need both a visible info group and a high enough level, so they are worked out
// here for RefreshPage and CharacterInfoGroupVisibility alike. For whole levels "> requirement -
// 1" means "at least the requirement": with a requirement of 4, level 3 hides the button and level
// 4 shows it.
void UI_TitleScreen::ShowProgressButtons() {
    const Player* player = Player::Instance.get();
    const bool shown = infoGroupVisible_ && player != nullptr;
    SetShown(OfferingButton, shown && player->GetActualFameLevel() > GameConstants::offeringRenownLevelReq - 1);
    SetShown(CrisisButton, shown && player->GetActualWantedLevel() > GameConstants::crisisWantedLevelReq - 1);
}

// Asking again each frame means that collecting the last reward on another page removes the button
// and badge without that page having to call this one.
void UI_TitleScreen::LateUpdate() {
    const UnlockManager* unlocks = UnlockManager::Instance.get();
    const bool waiting = infoGroupVisible_ && unlocks != nullptr && unlocks->HasRewardToCollect();
    SetShown(RewardsButton, waiting);
    SetShown(RewardBadge, waiting);
}

void UI_TitleScreen::SelectCharacter(NecromancerSpriteGroup* character) {
    if (character == nullptr) return;
    // The previous figure is deselected only when the choice really changes. Passing the current
    // one again still runs the rest, which RefreshPage relies on.
    if (NecromancerSpriteGroup* previous = selectedCharacter_.get(); previous != nullptr && previous != character) {
        previous->DeselectCharacter();
    }
    selectedCharacter_ = character;
    character->SelectCharacter();
    if (engine::Transform* circle = SelectionCircle.get()) circle->SetPosition(character->transform()->position());
    UpdateCharacterInfo();
}

// A figure without data leaves the texts untouched.
void UI_TitleScreen::UpdateCharacterInfo() {
    const NecromancerSpriteGroup* selected = selectedCharacter_.get();
    const SO_Necromancer* data = selected != nullptr ? selected->NecromancerData : nullptr;
    if (data == nullptr) return;
    SetText(CharacterNameText, data->Name + ", " + data->Title);
    if (data->PowerData != nullptr) SetText(CharacterPowerText, data->PowerData->Description);
}

// The order matters: the player holds the chosen necromancer's data before StartGame changes the
// state, so whatever reacts to GameStart can already read it. The figures not chosen are switched
// off last, leaving the chosen one active for the battle.
void UI_TitleScreen::ConfirmSelection() {
    Player* player = Player::Instance.get();
    NecromancerSpriteGroup* selected = selectedCharacter_.get();
    if (selected != nullptr) {
        selected->UseThisCharacter();
        if (player != nullptr) player->SetNecromancerData(selected->NecromancerData, selected);
    }
    StartGame();
    if (player == nullptr) return;
    for (const engine::Ref<NecromancerSpriteGroup>& figure : player->Characters) {
        if (NecromancerSpriteGroup* f = figure.get(); f != nullptr && f != selected) f->gameObject()->SetActive(false);
    }
}

void UI_TitleScreen::StartGame() {
    // Taken before the battle so that fame earned in it shows up as a difference in the next
    // RefreshPage(true).
    if (const Player* player = Player::Instance.get()) prevFame = player->GetActualFameLevel();
    // The ring marks a choice on the title screen only.
    if (engine::Transform* circle = SelectionCircle.get()) circle->gameObject()->SetActive(false);
    if (GameManager* gm = GameManager::Instance.get()) gm->SetGameState(GameState::GameStart);
}

void UI_TitleScreen::CharacterInfoGroupVisibility(bool isVisible) {
    infoGroupVisible_ = isVisible;
    SetShown(CharacterInfoGroup, isVisible);
    // The list holds pointers so that the references are not copied. The offering and crisis
    // buttons are left out because they also depend on levels; ShowProgressButtons sets them
    // below.
    for (const engine::Ref<engine::ui::Button>* b : {&ButtonSelect, &HelpfulGhost, &RenownButton, &OverlordButton, &ArtifactButton}) {
        SetShown(*b, isVisible);
    }
    ShowProgressButtons();
    // Called directly so the reward button and badge change together with the rest, without
    // waiting for the frame's own LateUpdate.
    LateUpdate();
}

// This and the openers below do nothing when their page is not set.
void UI_TitleScreen::OpenRewards() {
    if (UI_RewardScreen* screen = RewardScreen.get()) screen->Init();
}

void UI_TitleScreen::OpenRenown() {
    if (UI_RenownRewardPage* page = RenownPage.get()) page->Open();
}

void UI_TitleScreen::OpenOfferings() {
    if (UI_OfferingPage* page = OfferingPage.get()) page->Open();
}

void UI_TitleScreen::OpenCrisis() {
    if (UI_CrisisPage* page = CrisisPage.get()) page->OpenPage();
}

void UI_TitleScreen::OpenOverlords() {
    if (UI_OverlordSelection* page = OverlordPage.get()) page->Open();
}

void UI_TitleScreen::OpenArtifacts() {
    if (UI_ArtifactSelection* page = ArtifactPage.get()) page->Open();
}

// RefreshPage has already set the player's shown flag, so closing only has to hide the popup.
void UI_TitleScreen::CloseEndgameNotice() { SetShown(EndgameUnlockPopup, false); }

// prevFame, the selection and the visibility flag are not registered; the code above sets them at
// run time.
void UI_TitleScreen::Describe(engine::TypeBuilder<UI_TitleScreen>& t) {
    t.Field("GameVersionText", &UI_TitleScreen::GameVersionText)
        .Field("CharacterNameText", &UI_TitleScreen::CharacterNameText)
        .Field("CharacterPowerText", &UI_TitleScreen::CharacterPowerText)
        .Field("CharacterInfoGroup", &UI_TitleScreen::CharacterInfoGroup)
        .Field("ButtonSelect", &UI_TitleScreen::ButtonSelect)
        .Field("HelpfulGhost", &UI_TitleScreen::HelpfulGhost)
        .Field("RenownButton", &UI_TitleScreen::RenownButton)
        .Field("OfferingButton", &UI_TitleScreen::OfferingButton)
        .Field("CrisisButton", &UI_TitleScreen::CrisisButton)
        .Field("OverlordButton", &UI_TitleScreen::OverlordButton)
        .Field("ArtifactButton", &UI_TitleScreen::ArtifactButton)
        .Field("RewardsButton", &UI_TitleScreen::RewardsButton)
        .Field("RewardBadge", &UI_TitleScreen::RewardBadge)
        .Field("SelectionCircle", &UI_TitleScreen::SelectionCircle)
        .Field("RewardScreenPopup", &UI_TitleScreen::RewardScreenPopup)
        .Field("RewardInfoPopup", &UI_TitleScreen::RewardInfoPopup)
        .Field("RewardScreen", &UI_TitleScreen::RewardScreen)
        .Field("EndgameUnlockPopup", &UI_TitleScreen::EndgameUnlockPopup)
        .Field("EndgameUnlockPopupAudio", &UI_TitleScreen::EndgameUnlockPopupAudio)
        .Field("RenownPage", &UI_TitleScreen::RenownPage)
        .Field("OfferingPage", &UI_TitleScreen::OfferingPage)
        .Field("CrisisPage", &UI_TitleScreen::CrisisPage)
        .Field("OverlordPage", &UI_TitleScreen::OverlordPage)
        .Field("ArtifactPage", &UI_TitleScreen::ArtifactPage)
        .Method("ConfirmSelection", &UI_TitleScreen::ConfirmSelection)
        .Method("OpenRewards", &UI_TitleScreen::OpenRewards)
        .Method("OpenRenown", &UI_TitleScreen::OpenRenown)
        .Method("OpenOfferings", &UI_TitleScreen::OpenOfferings)
        .Method("OpenCrisis", &UI_TitleScreen::OpenCrisis)
        .Method("OpenOverlords", &UI_TitleScreen::OpenOverlords)
        .Method("OpenArtifacts", &UI_TitleScreen::OpenArtifacts)
        .Method("CloseEndgameNotice", &UI_TitleScreen::CloseEndgameNotice);
}

}  // namespace game
