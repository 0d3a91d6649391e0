#pragma once

#include "engine/content/Describe.h"
#include "game/mutation/BaseMutation.h"

namespace game {

// A mutation whose effect comes from the other components on its template (a power, for
// instance, which acts as soon as the object is created); this one only plays the sound.
class Mutation_Custom : public BaseMutation {
public:
    void ActivateMutation(const SO_Mutation* mutationData) override;
    static void Describe(engine::TypeBuilder<Mutation_Custom>& t);
};

}  // namespace game
