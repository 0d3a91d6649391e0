/*
 * Opens and closes the help page, and swaps the music and the pause along with it. The static
 * openPage_ is shared by all help pages and records which one is open, so CloseOpen can work
 * without knowing the page. OpenPage stores the current music and claims the pause; ClosePage
 * undoes both, while SurrenderGame gives up the claim and ends a running battle as lost. OnDisable
 * covers a page that is switched off without either.
 */
#include "game/ui/UI_HelpPage.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/necromancer/Player.h"
#include "game/necromancer/SO_Necromancer.h"
#include "game/powers/SO_Power.h"
#include "game/ui/LabelWriting.h"
#include "game/ui/UI_TotalMinionMutationStat.h"

namespace game {

void UI_HelpPage::Awake() { TakeReferences(); }

void UI_HelpPage::OnDisable() {
    // Cleared only if it points to this page, so disabling one help page doesn't mark another as
    // closed.
    if (openPage_.get() == this) openPage_ = nullptr;
    if (GameManager* manager = gm.get()) manager->DropPauseClaim(this);
}

void UI_HelpPage::OnDestroy() {
    if (openPage_.get() == this) openPage_ = nullptr;
}

// Fills only empty references, so it can be called repeatedly; a manager or player that was absent
// in Awake is picked up when the page is opened or refreshed.
void UI_HelpPage::TakeReferences() {
    if (!gm) gm = GameManager::Instance;
    if (!player) player = Player::Instance;
}

bool UI_HelpPage::isOpen() const { return openPage_.get() == this; }

bool UI_HelpPage::CloseOpen() {
    UI_HelpPage* page = openPage_.get();
    if (page == nullptr) return false;
    page->ClosePage();
    return true;
}

void UI_HelpPage::OpenPage() {
    // A second press while open would take the page's own tune for the one to go back to.
    if (isOpen()) return;
    gameObject()->SetActive(true);
    TakeReferences();
    openPage_ = this;
    RefreshUI();
    GameManager* manager = gm.get();
    // Without a manager the page still opens, but neither changes the music nor pauses.
    if (manager == nullptr) return;
    // Must be read before PlayBGM, or the page's own tune would be remembered as the one to return
    // to.
    prevBGM = manager->currentBGM();
    manager->PlayBGM(HelpPageBGM);
    manager->ClaimPause(this);
}

void UI_HelpPage::RefreshUI() {
    TakeReferences();
    const GameManager* manager = gm.get();
    const bool inBattle = manager != nullptr && manager->GetGameState() == GameState::GameStart;
    SetShown(SurrenderButton, inBattle);
    SetShown(NecromancerGroup, inBattle);
    if (!inBattle) return;
    if (const Player* p = player.get()) {
        if (const SO_Necromancer* data = p->necromancerData()) {
            if (engine::ui::Image* icon = NecromancerIcon.get()) icon->sprite = data->Icon;
            SetText(NecromancerName, data->Name);
            // A necromancer without power data gets an empty text, so no earlier description
            // stays.
            SetText(NecromancerPower, data->PowerData != nullptr ? data->PowerData->Description : std::string());
        }
    }
    if (UI_TotalMinionMutationStat* totals = MutationStatPanel.get()) totals->RefreshUI();
}

void UI_HelpPage::ClosePage() {
    if (openPage_.get() == this) openPage_ = nullptr;
    if (GameManager* manager = gm.get()) {
        // Must come before SetActive(false): the OnDisable that follows only drops the claim and
        // resumes nothing.
        manager->ReleasePause(this);
        if (prevBGM != nullptr) manager->PlayBGM(prevBGM);
        else manager->StopBGM();  // nothing played before: the page's tune goes too
    }
    prevBGM = nullptr;
    gameObject()->SetActive(false);
}

void UI_HelpPage::SurrenderGame() {
    if (openPage_.get() == this) openPage_ = nullptr;
    // The earlier music is forgotten, not played again, because a surrendered battle goes on to
    // the defeat's music.
    prevBGM = nullptr;
    if (GameManager* manager = gm.get()) {
        // The page's claim goes first, so it no longer holds the pause when ResumeGame is called
        // after the state change.
        manager->DropPauseClaim(this);
        // The battle is lost (its end plays the defeat's music); nothing to surrender elsewhere.
        if (manager->GetGameState() == GameState::GameStart) manager->SetGameState(GameState::GameEndLose);
        manager->ResumeGame();
    }
    gameObject()->SetActive(false);
}

void UI_HelpPage::Describe(engine::TypeBuilder<UI_HelpPage>& t) {
    t.Field("SurrenderButton", &UI_HelpPage::SurrenderButton)
        .Field("NecromancerGroup", &UI_HelpPage::NecromancerGroup)
        .Field("NecromancerIcon", &UI_HelpPage::NecromancerIcon)
        .Field("NecromancerName", &UI_HelpPage::NecromancerName)
        .Field("NecromancerPower", &UI_HelpPage::NecromancerPower)
        .Field("MutationStatPanel", &UI_HelpPage::MutationStatPanel)
        .Field("HelpPageBGM", &UI_HelpPage::HelpPageBGM)
        .Method("OpenPage", &UI_HelpPage::OpenPage)
        .Method("ClosePage", &UI_HelpPage::ClosePage)
        .Method("SurrenderGame", &UI_HelpPage::SurrenderGame);
}

}  // namespace game
