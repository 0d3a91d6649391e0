#pragma once

#include <cstdint>

#include "engine/content/EnumDescription.h"

namespace game {

// The game's phases. A battle is running exactly while the state is GameStart.
enum class GameState : int32_t {
    None = 0,
    AppStartup = 1,
    TitleScreen = 2,
    OverlordSelection = 3,
    BattlefieldSelection = 4,
    ArtifactSelection = 5,
    GameStart = 6,
    GameEndWin = 7,
    GameEndLose = 8,
    GameReward = 9,
    AppQuitting = 10,
};
WIGHTMOOR_ENUM(GameState, None, AppStartup, TitleScreen, OverlordSelection, BattlefieldSelection, ArtifactSelection,
               GameStart, GameEndWin, GameEndLose, GameReward, AppQuitting)

}  // namespace game
