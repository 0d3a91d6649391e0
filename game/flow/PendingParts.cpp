#include "game/flow/PendingParts.h"

#include "game/mutation/MutationManager.h"
#include "game/waves/WaveManager.h"

namespace game {

PendingParts& PendingParts::Built() {
    static PendingParts parts;
    return parts;
}

// Each entry waits for its part; see the header for how one is filled in.

void PendingParts::ResetMutations() {
    if (MutationManager* mutations = MutationManager::Instance.get()) mutations->ResetMutations();
}

void PendingParts::BeginTutorial() {
    // What the tutorial's last step will do, at once.
    if (WaveManager* waves = WaveManager::Instance.get()) waves->StartWave();
}

}  // namespace game
