#pragma once

#include "engine/content/Describe.h"
#include "game/mutation/BaseMutation.h"

namespace game {

// Trades the circle the offer drew (the necromancer's randomValidCircle) for the mutation's
// forbidden unit, raised where the circle stood. When that circle is gone by the time of the
// choice (sold, consumed), nothing happens and no sound plays.
class Mutation_ForbiddenMinion : public BaseMutation {
public:
    void ActivateMutation(const SO_Mutation* mutationData) override;
    static void Describe(engine::TypeBuilder<Mutation_ForbiddenMinion>& t);
};

}  // namespace game
