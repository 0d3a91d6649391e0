#pragma once

#include "engine/content/Describe.h"
#include "game/mutation/BaseMutation.h"

namespace game {

// Records the mutation's hero unit as the battle's hero evolution. No offer draws hero
// mutations and nothing in the battle reads the record yet; the kind keeps designer data that
// names it valid.
class Mutation_HeroEvolution : public BaseMutation {
public:
    void ActivateMutation(const SO_Mutation* mutationData) override;
    static void Describe(engine::TypeBuilder<Mutation_HeroEvolution>& t);
};

}  // namespace game
