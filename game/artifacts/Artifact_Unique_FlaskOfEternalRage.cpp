/*
 * Buffs freshly summoned units while the artifact is on. OnEnable registers OnSummon with the
 * player's summon event under this artifact as the key, and OnDisable removes it by that same key,
 * so no callback reaches a switched-off artifact.
 */
#include "game/artifacts/Artifact_Unique_FlaskOfEternalRage.h"

#include "engine/content/TypeBuilder.h"
#include "game/buff_debuff/BuffDebuff.h"
#include "game/buff_debuff/BuffDebuffHandler.h"
#include "game/necromancer/Player.h"
#include "game/units/Unit.h"

namespace game {

void Artifact_Unique_FlaskOfEternalRage::OnEnable() {
    Artifact::OnEnable();
    if (Player* player = Player::Instance.get()) {
        player->OnSummon.AddListener(this, [this](const std::vector<Unit*>& units) { OnSummon(units); });
    }
}

void Artifact_Unique_FlaskOfEternalRage::OnDisable() {
    if (Player* player = Player::Instance.get()) player->OnSummon.RemoveListeners(this);
    Artifact::OnDisable();
}

void Artifact_Unique_FlaskOfEternalRage::OnSummon(const std::vector<Unit*>& summoned) {
    if (summoned.empty() || summoned.front() == nullptr || BuffToSpawn == nullptr) return;
    // The first unit's prefix decides for the whole batch: an Angry unit in front gets plain ones
    // behind it buffed too, while a plain one in front means nobody is buffed.
    const Prefixes prefix = summoned.front()->GetPrefix();
    if (prefix != Prefixes::Angry && prefix != Prefixes::Berserking) return;
    const Player* player = Player::Instance.get();
    // Without a player the buff is still added, with a null caster.
    Unit* caster = player != nullptr ? player->GetOverlord() : nullptr;
    for (Unit* unit : summoned) {
        if (unit == nullptr || !unit->IsUnitAlive() || unit->buffDebuffHandler == nullptr) continue;
        unit->buffDebuffHandler->AddBuffDebuff(BuffToSpawn, caster);
    }
}

void Artifact_Unique_FlaskOfEternalRage::Describe(engine::TypeBuilder<Artifact_Unique_FlaskOfEternalRage>& t) {
    t.Base<Artifact>().Field("BuffToSpawn", &Artifact_Unique_FlaskOfEternalRage::BuffToSpawn);
}

}  // namespace game
