#pragma once

#include "engine/content/Describe.h"
#include "game/mutation/BaseMutation.h"

namespace game {

// Adds the mutation's seven stat contributions to the run's minion bonuses.
class Mutation_Stats : public BaseMutation {
public:
    void ActivateMutation(const SO_Mutation* mutationData) override;
    static void Describe(engine::TypeBuilder<Mutation_Stats>& t);
};

}  // namespace game
