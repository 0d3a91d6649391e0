/*
 * Subscribes to the player's unit spawns and passes each spawned unit to ApplyBuffDebuff, which
 * hands the configured buffs to the unit's handler. Units that spawned before the power was
 * activated are not touched.
 */
#include "game/powers/PowerSystem_ApplyBuffDebuffToMinions.h"

#include "engine/content/TypeBuilder.h"
#include "game/buff_debuff/BuffDebuff.h"
#include "game/buff_debuff/BuffDebuffHandler.h"
#include "game/factory/ObjectFactory.h"
#include "game/powers/PowerHelpers.h"
#include "game/units/Unit.h"

namespace game {

void PowerSystem_ApplyBuffDebuffToMinions::ActivatePower() {
    if (ObjectFactory* f = ObjectFactory::Instance.get()) {
        // The call is virtual, so a derived power narrows the choice of units by overriding
        // ApplyBuffDebuff alone.
        f->OnUnitSpawned_Player.AddListener(this, [this](Unit* u) { ApplyBuffDebuff(u); });
    }
}

void PowerSystem_ApplyBuffDebuffToMinions::ApplyBuffDebuff(Unit* unit) {
    if (unit == nullptr || powers::SharesTag(unit, MinionTags::PlayerCharacter) || !unit->IsUnitAlive()) return;
    BuffDebuffHandler* handler = unit->buffDebuffHandler;
    if (handler == nullptr) return;
    // Looked up at each spawn, so the caster is the overlord of that moment; it is null when there
    // is none.
    Unit* caster = powers::Overlord();
    for (const BuffDebuff* b : BuffDebuffs) {
        if (b != nullptr) handler->AddBuffDebuff(b, caster);
    }
}

void PowerSystem_ApplyBuffDebuffToMinions::OnDestroy() {
    // The listener captures this object, so it has to go before the object does.
    if (ObjectFactory* f = ObjectFactory::Instance.get()) f->OnUnitSpawned_Player.RemoveListeners(this);
    PowerSystem::OnDestroy();
}

void PowerSystem_ApplyBuffDebuffToMinions::Describe(engine::TypeBuilder<PowerSystem_ApplyBuffDebuffToMinions>& t) {
    t.Base<PowerSystem>().Field("BuffDebuffs", &PowerSystem_ApplyBuffDebuffToMinions::BuffDebuffs);
}

}  // namespace game
