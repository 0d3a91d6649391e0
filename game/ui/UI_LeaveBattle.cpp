#include "game/ui/UI_LeaveBattle.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameManager.h"

namespace game {

bool UI_LeaveBattle::isOpen() const { return gameObject()->activeInHierarchy(); }

void UI_LeaveBattle::Open() {
    if (isOpen()) return;
    gameObject()->SetActive(true);
    if (GameManager* gm = GameManager::Instance.get()) gm->ClaimPause(this);
}

void UI_LeaveBattle::Stay() {
    if (!isOpen()) return;
    // Edit mode, an open mutation offer, the open tome and the open help page each keep their
    // own pause.
    if (GameManager* gm = GameManager::Instance.get()) gm->ReleasePause(this);
    gameObject()->SetActive(false);
}

void UI_LeaveBattle::Leave() {
    gameObject()->SetActive(false);
    GameManager* gm = GameManager::Instance.get();
    if (gm == nullptr) return;
    gm->DropPauseClaim(this);
    gm->ResumeGame();
    if (gm->GetGameState() == GameState::GameStart) gm->SetGameState(GameState::GameEndLose);
}

void UI_LeaveBattle::OnEnable() {
    if (GameManager* gm = GameManager::Instance.get()) {
        gm->OnGameEnd.AddListener(this, [this] { gameObject()->SetActive(false); });
    }
}

void UI_LeaveBattle::OnDisable() {
    // Closed by the battle's end, the question gives up its claim and resumes nothing.
    if (GameManager* gm = GameManager::Instance.get()) {
        gm->OnGameEnd.RemoveListeners(this);
        gm->DropPauseClaim(this);
    }
}

void UI_LeaveBattle::Describe(engine::TypeBuilder<UI_LeaveBattle>& t) {
    t.Method("Open", &UI_LeaveBattle::Open).Method("Stay", &UI_LeaveBattle::Stay).Method("Leave", &UI_LeaveBattle::Leave);
}

}  // namespace game
