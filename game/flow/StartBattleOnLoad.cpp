#include "game/flow/StartBattleOnLoad.h"

#include "engine/content/TypeBuilder.h"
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
    if (player == nullptr || FreeCirclePlaces.empty()) return;
    for (engine::Vector2 place : FreeCirclePlaces) {
        player->SpawnSummoningCircle(false);
        SummoningCircle* circle = player->GetLastCreatedCircle();
        if (circle == nullptr) continue;
        // Carried there as a finger would: picked up where it stands, moved, let go.
        circle->OnDrag(circle->position2D());
        circle->OnDrag(place);
        circle->OnDragEnd();
    }
    player->ExitEditMode();
}

void StartBattleOnLoad::OnDestroy() {
    if (GameManager* gm = GameManager::Instance.get()) gm->OnGameStart.RemoveListeners(this);
}

void StartBattleOnLoad::Describe(engine::TypeBuilder<StartBattleOnLoad>& t) {
    t.Field("FreeCirclePlaces", &StartBattleOnLoad::FreeCirclePlaces);
}

}  // namespace game
