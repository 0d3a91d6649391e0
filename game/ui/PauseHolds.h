#pragma once

namespace game {

// Whether something keeps the game paused that a closing page must leave paused: edit mode
// during a battle, an open mutation offer, the open tome or the open help page. A page that
// paused the game resumes it on closing only when this is false.
bool BattlePauseHeld();

}  // namespace game
