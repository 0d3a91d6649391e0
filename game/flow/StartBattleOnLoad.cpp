#include "game/flow/StartBattleOnLoad.h"

#include "engine/content/TypeBuilder.h"
#include "game/flow/GameManager.h"

namespace game {

void StartBattleOnLoad::Update() {
    if (started_) return;
    GameManager* gm = GameManager::Instance.get();
    if (gm == nullptr || gm->GetGameState() != GameState::TitleScreen) return;
    started_ = true;
    gm->ToBattle();
}

void StartBattleOnLoad::Describe(engine::TypeBuilder<StartBattleOnLoad>&) {}

}  // namespace game
