#pragma once

namespace game {

// The calls the game flow makes into parts of the game that are not built yet: the mutations.
// GameManager makes every call in its place in the flow, and each does nothing until its part
// lands, so the game runs end to end meanwhile without a word in the log. A part joins by
// filling in its entry in PendingParts.cpp, for example
//
//   void PendingParts::ResetMutations() {
//       if (MutationManager* mutations = MutationManager::Instance.get()) mutations->ResetMutations();
//   }
//
// and once the entry is only a forward to its part, by calling the part straight from
// GameManager and deleting the entry here (as the circle manager, the essence income, the
// overlord's spawn, the wave manager, the title page, the results page and the tutorial
// have). Scene data that is missing (no Player, no ObjectFactory in the scene) is a designer's
// error, not a part to come: GameManager still reports that where it finds it.
//
// The object factory's pools of kinds still to come join the same way: they bring their pool
// to ObjectFactory with their Spawn... and Add...ToPool pair, written like SpawnArtifact and
// AddArtifactToPool, and KillAllActiveObjects empties it with the others.
//
// Tests hand GameManager a subclass (GameManager::SetPendingParts) to see the calls and their
// order; an override that calls the base keeps whatever the entry does by then.
class PendingParts {
public:
    virtual ~PendingParts() = default;

    // ---- a battle's set-up, in the order GameStart makes them ----
    virtual void ResetMutations();  // MutationManager: no mutation of an earlier battle in force

    // The entries as this build has them (they keep no state).
    static PendingParts& Built();
};

}  // namespace game
