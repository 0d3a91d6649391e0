#include "game/flow/StartBattleOnLoad.h"

#include "engine/content/TypeBuilder.h"
#include "game/circles/CircleBoardHelper.h"
#include "game/circles/SummoningCircle.h"
#include "game/flow/GameManager.h"
#include "game/necromancer/Player.h"

namespace game {

void StartBattleOnLoad::Update() {
    if (started_) return;
    GameManager* gm = GameManager::Instance.get();
    if (gm == nullptr || gm->GetGameState() != GameState::TitleScreen) return;
    started_ = true;
    // Every battle of the scene starts with the free circles, a restart too.
    gm->OnGameStart.AddListener(this, [this] { PlaceFreeCircles(); });
    gm->ToBattle();
}

void StartBattleOnLoad::PlaceFreeCircles() {
    Player* player = Player::Instance.get();
    if (player == nullptr || FreeCircles <= 0) return;
    for (int i = 0; i < FreeCircles; ++i) {
        player->SpawnSummoningCircle(false);
        if (SummoningCircle* circle = player->GetLastCreatedCircle()) CircleBoardHelper::PlaceOnFreeSpot(*player, *circle);
    }
    player->ExitEditMode();
}

void StartBattleOnLoad::OnDestroy() {
    if (GameManager* gm = GameManager::Instance.get()) gm->OnGameStart.RemoveListeners(this);
}

void StartBattleOnLoad::Describe(engine::TypeBuilder<StartBattleOnLoad>& t) {
    t.Field("FreeCircles", &StartBattleOnLoad::FreeCircles);
}

}  // namespace game
