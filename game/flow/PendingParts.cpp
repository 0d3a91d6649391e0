#include "game/flow/PendingParts.h"

namespace game {

PendingParts& PendingParts::Built() {
    static PendingParts parts;
    return parts;
}

// Each entry waits for its part; see the header for how one is filled in.

void PendingParts::ResetMutations() {}
void PendingParts::InitWave() {}

void PendingParts::StopWaveManager() {}

}  // namespace game
