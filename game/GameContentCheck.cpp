/*
 * Asks the loaded database for the starting scene and returns at most one problem.
 */
#include "game/GameContentCheck.h"

#include <string>

#include "engine/content/AssetDatabase.h"

namespace game {

std::vector<engine::ContentProblem> CheckGameContent(const engine::AssetDatabase& db) {
    std::vector<engine::ContentProblem> problems;
    if (!db.HasScene(kGameSceneId)) {
        // An empty kind means the id is absent altogether; otherwise another sort of asset holds
        // it, and the message says which.
        const std::string kind = db.KindOf(kGameSceneId);
        problems.push_back({std::string(kGameSceneId) + ".json", "$",
                            kind.empty() ? "missing: the game starts in this scene"
                                         : "is " + kind + ", not a scene: the game starts in this scene"});
    }
    return problems;
}

}  // namespace game
