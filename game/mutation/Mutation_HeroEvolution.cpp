/*
 * Hands the mutation's hero unit to the mutation manager and then plays the sound, which is heard
 * even when the manager or the data is missing.
 */
#include "game/mutation/Mutation_HeroEvolution.h"

#include "engine/content/TypeBuilder.h"
#include "game/mutation/MutationManager.h"
#include "game/mutation/SO_Mutation.h"

namespace game {

void Mutation_HeroEvolution::ActivateMutation(const SO_Mutation* m) {
    setMutationData(m);
    if (MutationManager* mm = MutationManager::Instance.get(); mm != nullptr && m != nullptr) mm->SetHero(m->HeroEvolution);
    PlayActivateSound();
}

void Mutation_HeroEvolution::Describe(engine::TypeBuilder<Mutation_HeroEvolution>& t) { t.Base<BaseMutation>(); }

}  // namespace game
