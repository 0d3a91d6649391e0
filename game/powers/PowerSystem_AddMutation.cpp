/*
 * Puts one mutation into the shared basic pool when the power activates and takes one entry of it
 * out when the power is destroyed. The pool belongs to MutationManager, so added_ records whether
 * this power has an entry there to remove.
 */
#include "game/powers/PowerSystem_AddMutation.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "game/mutation/MutationManager.h"
#include "game/mutation/SO_Mutation.h"

namespace game {

void PowerSystem_AddMutation::ActivatePower() {
    MutationManager* mm = MutationManager::Instance.get();
    if (mm == nullptr || MutationToAdd == nullptr) return;
    mm->BasicStatPool.push_back(MutationToAdd);
    added_ = true;
}

void PowerSystem_AddMutation::OnDestroy() {
    if (added_) {
        added_ = false;
        if (MutationManager* mm = MutationManager::Instance.get()) {
            // The entry this power added: the last one of the mutation.
            auto& pool = mm->BasicStatPool;
            // Searching from the back leaves earlier entries of the same mutation alone. A reverse
            // iterator's base() lies one past its element, hence the std::next: in a pool of A, M,
            // B, M it erases index 3.
            auto it = std::find(pool.rbegin(), pool.rend(), MutationToAdd);
            if (it != pool.rend()) pool.erase(std::next(it).base());
        }
    }
    PowerSystem::OnDestroy();
}

void PowerSystem_AddMutation::Describe(engine::TypeBuilder<PowerSystem_AddMutation>& t) {
    t.Base<PowerSystem>().Field("MutationToAdd", &PowerSystem_AddMutation::MutationToAdd).Required();
}

}  // namespace game
