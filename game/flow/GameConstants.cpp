#include "game/flow/GameConstants.h"

#include <limits>

#include "engine/core/World.h"
#include "game/necromancer/Player.h"

namespace game {

std::string GameConstants::GetCircleSizeDescription(float circleSize) {
    if (circleSize >= 1.6f) return "Large";
    if (circleSize >= 1.1f) return "Medium";
    return "Small";
}

std::string GameConstants::GetMutationRarityColor(MutationRarity rarity) {
    switch (static_cast<int32_t>(rarity)) {
        case 1: return "<color=\"yellow\">";   // Advance
        case 2: return "<color=\"orange\">";   // Unique
        case 3: return "<color=#B6FF00>";      // Evolution
        case 4: return "<color=#00FFFF>";      // Hero
        case 5: return "<color=\"red\">";      // Forbidden
        default: return "<color=\"white\">";  // Normal and anything else
    }
}

float GameConstants::GetMinEvolutionChance(int necromancerLevel) { return necromancerLevel < 10 ? 0.0f : 0.01f; }

float GameConstants::GetMinEvolutionChance() {
    const Player* player = Player::Instance.get();
    return GetMinEvolutionChance(player != nullptr ? player->level : 1);
}

bool GameConstants::PerformanceCheck_CanSummon(float scaledFrameSeconds) {
    // A stopped clock (time scale 0) measures an infinite rate: summoning is never blocked
    // by a pause.
    if (scaledFrameSeconds <= 0.0f) return true;
    return 1.0f / scaledFrameSeconds > fpsThreshold_NotOk;
}

bool GameConstants::PerformanceCheck_CanSummon(const engine::World& world) {
    // The frame's duration, also when asked from inside a fixed step (where deltaTime reads
    // the fixed step).
    return PerformanceCheck_CanSummon(world.time().frameDeltaTime);
}

}  // namespace game
