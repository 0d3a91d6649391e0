#pragma once

// The game's name and version, shown by --help and in logs.
namespace game {
const char* GameName();
const char* GameVersion();
}  // namespace game
