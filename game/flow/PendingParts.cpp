#include "game/flow/PendingParts.h"

#include "game/mutation/MutationManager.h"

namespace game {

PendingParts& PendingParts::Built() {
    static PendingParts parts;
    return parts;
}

// Each entry waits for its part; see the header for how one is filled in.

void PendingParts::ResetMutations() {
    if (MutationManager* mutations = MutationManager::Instance.get()) mutations->ResetMutations();
}

}  // namespace game
