/*
 * Works out the answer afresh on each call from the current managers and pages; a manager that
 * does not exist holds nothing.
 */
#include "game/ui/PauseHolds.h"

#include "game/flow/GameManager.h"
#include "game/mutation/MutationManager.h"
#include "game/necromancer/Player.h"
#include "game/ui/UI_HelpPage.h"
#include "game/ui/UI_TomeInfo.h"

namespace game {

bool BattlePauseHeld() {
    const GameManager* gm = GameManager::Instance.get();
    const Player* player = Player::Instance.get();
    const MutationManager* mm = MutationManager::Instance.get();
    // Edit mode counts in the GameStart state alone, so outside it the flag holds no pause.
    const bool inBattle = gm != nullptr && gm->GetGameState() == GameState::GameStart;
    return (inBattle && player != nullptr && player->isEditMode()) || (mm != nullptr && mm->isOfferOpen()) ||
           UI_TomeInfo::AnyOpen() || UI_HelpPage::AnyOpen();
}

}  // namespace game
