#pragma once

#include <vector>

#include "engine/content/ContentProblems.h"

namespace engine {
class AssetDatabase;
}

namespace game {

// The scene the game starts in.
inline constexpr const char* kGameSceneId = "scenes/game";

// What the game itself needs of a loaded content folder beyond well-formed files (the scene it
// starts in), as problems in the loader's own form; none when it has everything. The content
// check reports them beside the loader's, so a folder the game refuses never checks clean.
std::vector<engine::ContentProblem> CheckGameContent(const engine::AssetDatabase& db);

}  // namespace game
