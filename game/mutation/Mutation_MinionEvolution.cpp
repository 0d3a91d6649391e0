/*
 * Passes a minion family and its evolved unit to the mutation manager as a pair, then plays the
 * sound whether or not there was anything to record.
 */
#include "game/mutation/Mutation_MinionEvolution.h"

#include "engine/content/TypeBuilder.h"
#include "game/mutation/MutationManager.h"
#include "game/mutation/SO_Mutation.h"

namespace game {

void Mutation_MinionEvolution::ActivateMutation(const SO_Mutation* m) {
    setMutationData(m);
    if (MutationManager* mm = MutationManager::Instance.get(); mm != nullptr && m != nullptr) {
        mm->SetEvolution(m->MinionBaseType, m->MinionEvolution);
    }
    PlayActivateSound();
}

void Mutation_MinionEvolution::Describe(engine::TypeBuilder<Mutation_MinionEvolution>& t) { t.Base<BaseMutation>(); }

}  // namespace game
