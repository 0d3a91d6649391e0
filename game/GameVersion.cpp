/*
 * Supplies the fixed name and version strings as literals, valid for the whole run.
 */
#include "game/GameVersion.h"

namespace game {
const char* GameName() { return "Wightmoor"; }
const char* GameVersion() { return "0.1.0"; }
}  // namespace game
