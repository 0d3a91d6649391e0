/*
 * Writes its modifiers straight into the owner's transform, health system and attack system, each
 * part being skipped when the owner lacks it. The zero defaults leave a number as it is, and the
 * overwrites act only above 0. Changes build on the current values, so running the action twice
 * applies them twice: +50 % damage two times gives 2.25 times the damage.
 */
#include "game/custom_actions/CA_ModifyUnitStats.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "game/attack/AttackSystem.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void CA_ModifyUnitStats::Describe(engine::TypeBuilder<CA_ModifyUnitStats>& t) {
    t.Base<CustomActionSystem>()
        .Field("ScaleMod_Flat", &CA_ModifyUnitStats::ScaleMod_Flat)
        .Field("SoulOnDeathMod_Flat", &CA_ModifyUnitStats::SoulOnDeathMod_Flat)
        .Field("MovementSpeedMod_Flat", &CA_ModifyUnitStats::MovementSpeedMod_Flat)
        .Field("MovementSpeedMod_Percentage", &CA_ModifyUnitStats::MovementSpeedMod_Percentage)
        .Field("CheckForEnemyIntervalOverwrite", &CA_ModifyUnitStats::CheckForEnemyIntervalOverwrite)
        .Field("HealthMod_Percentage", &CA_ModifyUnitStats::HealthMod_Percentage)
        .Field("MaxHealthOverride_Flat", &CA_ModifyUnitStats::MaxHealthOverride_Flat)
        .Field("LifeMod_Flat", &CA_ModifyUnitStats::LifeMod_Flat)
        .Field("DamageMod_Percentage", &CA_ModifyUnitStats::DamageMod_Percentage)
        .Field("AttackCooldownMod_Percentage", &CA_ModifyUnitStats::AttackCooldownMod_Percentage)
        .Field("AttackRangeMod_Flat", &CA_ModifyUnitStats::AttackRangeMod_Flat)
        .Field("LifeStealMod_Flat", &CA_ModifyUnitStats::LifeStealMod_Flat);
}

void CA_ModifyUnitStats::RunAction() {
    if (Unit* owner = owningUnit.get()) {
        engine::Vector3 s = owner->transform()->localScale();
        // The same flat amount goes on each axis, so a unit at scale 1 with 0.2 ends at 1.2 all
        // round.
        owner->transform()->SetLocalScale({s.x + ScaleMod_Flat, s.y + ScaleMod_Flat, s.z + ScaleMod_Flat});
        owner->ModifyMoveSpeed(MovementSpeedMod_Flat, MovementSpeedMod_Percentage);
        if (CheckForEnemyIntervalOverwrite > 0.0f) owner->checkForEnemiesInterval = CheckForEnemyIntervalOverwrite;
        if (HealthSystem* health = owner->Health) {
            health->soulCount += SoulOnDeathMod_Flat;
            // The override wins over the percentage, which is then ignored, and it also fills the
            // unit up: 30 of 100 with an override of 150 becomes 150 of 150.
            if (MaxHealthOverride_Flat > 0.0f) {
                health->hp = health->maxHP = MaxHealthOverride_Flat;
            } else {
                // Current and maximum health grow by the same factor, which keeps the unit's share
                // of health: 50 of 100 at 0.5 becomes 75 of 150.
                health->hp *= 1.0f + HealthMod_Percentage;
                health->maxHP *= 1.0f + HealthMod_Percentage;
            }
            health->life += LifeMod_Flat;
        }
        if (AttackSystem* attack = owner->AttackStyle) {
            attack->damage *= 1.0f + DamageMod_Percentage;
            // Here a positive value slows the unit, as it lengthens the wait between attacks: -0.5
            // halves the cooldown, 0.5 makes it half as long again.
            attack->attackCooldown *= 1.0f + AttackCooldownMod_Percentage;
            attack->attackRange += AttackRangeMod_Flat;
            attack->lifeSteal += LifeStealMod_Flat;
        }
    }
    ActionComplete();
}

}  // namespace game
