#pragma once

#include "engine/content/Describe.h"
#include "game/mutation/BaseMutation.h"

namespace game {

// Registers the evolved unit for the mutation's minion family: from now on that family's
// circles may summon it, with their evolution chance. A family keeps its first evolution.
class Mutation_MinionEvolution : public BaseMutation {
public:
    void ActivateMutation(const SO_Mutation* mutationData) override;
    static void Describe(engine::TypeBuilder<Mutation_MinionEvolution>& t);
};

}  // namespace game
