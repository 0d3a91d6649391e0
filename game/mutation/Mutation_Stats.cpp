/*
 * Feeds the seven stat values of a mutation into the manager's running bonuses, one call for each
 * stat, and ends with the sound.
 */
#include "game/mutation/Mutation_Stats.h"

#include "engine/content/TypeBuilder.h"
#include "game/mutation/MutationManager.h"
#include "game/mutation/SO_Mutation.h"

namespace game {

void Mutation_Stats::ActivateMutation(const SO_Mutation* m) {
    setMutationData(m);
    MutationManager* mm = MutationManager::Instance.get();
    // Without data or a manager no bonus changes, yet the choice is still heard.
    if (m != nullptr && mm != nullptr) {
        // Zeros add nothing: the manager ignores them.
        mm->AddAreaBonus(m->Area);
        mm->AddASPDBonus(m->ASPD);
        mm->AddCritBonus(m->Crit);
        mm->AddDamageBonus(m->Damage);
        mm->AddHealthBonus(m->Health);
        mm->AddRangeBonus(m->Range);
        mm->AddLifeBonus(m->Life);
    }
    PlayActivateSound();
}

void Mutation_Stats::Describe(engine::TypeBuilder<Mutation_Stats>& t) { t.Base<BaseMutation>(); }

}  // namespace game
