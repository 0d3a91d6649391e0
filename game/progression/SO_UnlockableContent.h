#pragma once

#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/Describe.h"

namespace game {

class Artifact;
class SO_Overlord;

// Everything that can be unlocked: the overlords (in the order the overlord page shows them)
// and the artifacts (in the order the artifact page shows them).
class SO_UnlockableContent : public engine::DataAsset {
public:
    std::vector<const SO_Overlord*> Overlords;
    std::vector<const Artifact*> Artifacts;

    static void Describe(engine::TypeBuilder<SO_UnlockableContent>& t);
};

// What one fame level brings besides its necromancer and minions: artifacts, and skulls paid
// when the level is reached. Entry n of the unlock manager's list belongs to fame level n.
class SO_LevelUnlock : public engine::DataAsset {
public:
    int SkullTokens = 0;
    int SlotsToUnlock = 0;  // designer data; the artifact page always has three slots
    std::vector<const Artifact*> ArtifactsToUnlock;

    static void Describe(engine::TypeBuilder<SO_LevelUnlock>& t);
};

}  // namespace game
