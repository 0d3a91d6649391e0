/*
 * Adds seven configured values to the mutation manager's running minion bonuses. ActivatePower
 * only forwards to ApplyBonuses, which stands apart so that the per-level power can inherit the
 * fields and apply them again on later level-ups. Nothing here subtracts them when the power is
 * destroyed.
 */
#include "game/powers/PowerSystem_ModifyMinionStats.h"

#include "engine/content/TypeBuilder.h"
#include "game/mutation/MutationManager.h"

namespace game {

void PowerSystem_ModifyMinionStats::ApplyBonuses() {
    MutationManager* mm = MutationManager::Instance.get();
    if (mm == nullptr) return;
    // Each call adds the full set once more: a MinionHealth of 0.1 applied three times contributes
    // 0.3.
    mm->AddHealthBonus(MinionHealth);
    mm->AddDamageBonus(MinionDamage);
    mm->AddCritBonus(MinionCrit);
    mm->AddASPDBonus(MinionASPD);
    mm->AddAreaBonus(MinionArea);
    mm->AddRangeBonus(MinionRange);
    mm->AddLifeBonus(MinionLife);
}

void PowerSystem_ModifyMinionStats::Describe(engine::TypeBuilder<PowerSystem_ModifyMinionStats>& t) {
    // Limit for five of the fields; MinionCrit stays within -1 to 1, and MinionLife, a whole
    // number, within -1000 to 1000.
    constexpr double kShare = 10.0;
    t.Base<PowerSystem>()
        .Field("MinionHealth", &PowerSystem_ModifyMinionStats::MinionHealth).Range(-kShare, kShare)
        .Field("MinionDamage", &PowerSystem_ModifyMinionStats::MinionDamage).Range(-kShare, kShare)
        .Field("MinionCrit", &PowerSystem_ModifyMinionStats::MinionCrit).Range(-1, 1)
        .Field("MinionASPD", &PowerSystem_ModifyMinionStats::MinionASPD).Range(-kShare, kShare)
        .Field("MinionArea", &PowerSystem_ModifyMinionStats::MinionArea).Range(-kShare, kShare)
        .Field("MinionRange", &PowerSystem_ModifyMinionStats::MinionRange).Range(-kShare, kShare)
        .Field("MinionLife", &PowerSystem_ModifyMinionStats::MinionLife).Range(-1000, 1000);
}

}  // namespace game
