/*
 * Binds the unit data to the content system and works out which data a unit should use at a given
 * upgrade level. GetUnitDataWithUpgrades fetches the player's level and the log from the battle
 * services, then leaves the choice to GetUnitDataForLevel, which depends only on its arguments and
 * this object. Both return either this object or a replacement it refers to, so nothing is copied
 * and the caller owns nothing.
 */
#include "game/units/SO_Unit.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "game/factory/Gravestone.h"
#include "game/flow/GameConstants.h"
#include "game/factory/VFX.h"
#include "game/progression/SO_MinionUpgrade.h"
#include "game/projectile/Projectile.h"
#include "game/units/BattleServices.h"
#include "game/units/Unit.h"

namespace game {

// The strings are the names under which content refers to the fields, so renaming one affects
// existing data even if the member keeps its name. UnitTemplate is the one field marked as
// required. The ranges state the limits for designer values, and those of AttacksPerSecond come
// from the game constants, so they move with them.
void SO_Unit::Describe(engine::TypeBuilder<SO_Unit>& t) {
    t.Field("Key", &SO_Unit::Key)
        .Field("Name", &SO_Unit::Name)
        .Field("Description", &SO_Unit::Description)
        .Field("Tier", &SO_Unit::Tier)
        .Field("UnitSprite", &SO_Unit::UnitSprite)
        .Field("FameRequirement", &SO_Unit::FameRequirement)
        .Field("UI_Name", &SO_Unit::UI_Name)
        .Field("UI_Icon", &SO_Unit::UI_Icon)
        .Field("UnitTemplate", &SO_Unit::UnitTemplate).Required()
        .Field("tag", &SO_Unit::tag)
        .Field("Upgrades", &SO_Unit::Upgrades)
        .Field("Priority", &SO_Unit::Priority)
        .Field("AvoidancePriority", &SO_Unit::AvoidancePriority).Range(engine::ranges::kFraction)
        .Field("CanMoveAndAttack", &SO_Unit::CanMoveAndAttack)
        .Field("MoveSpeedWhenAttacking", &SO_Unit::MoveSpeedWhenAttacking).Range(engine::ranges::kSpeed)
        .Field("DetectionRange", &SO_Unit::DetectionRange).Range(engine::ranges::kDistance)
        .Field("Health", &SO_Unit::Health).Range(engine::ranges::kAmount)
        .Field("Life", &SO_Unit::Life).Range(engine::ranges::kCount)
        .Field("DamageType", &SO_Unit::DamageType)
        .Field("Damage", &SO_Unit::Damage).Range(engine::ranges::kAmount)
        .Field("AttacksPerSecond", &SO_Unit::AttacksPerSecond).Range(GameConstants::minASPD, GameConstants::maxASPD)
        .Field("CritChance", &SO_Unit::CritChance).Range(engine::ranges::kFraction)
        .Field("CritDamage", &SO_Unit::CritDamage).Range(0, 100)
        .Field("MoveSpeed", &SO_Unit::MoveSpeed).Range(engine::ranges::kSpeed)
        .Field("AttackRange", &SO_Unit::AttackRange).Range(engine::ranges::kDistance)
        .Field("AttackArea", &SO_Unit::AttackArea).Range(engine::ranges::kDistance)
        .Field("ReviveTime", &SO_Unit::ReviveTime).Range(engine::ranges::kSeconds)
        .Field("ReviveTemplate", &SO_Unit::ReviveTemplate)
        .Field("SummonerMinion", &SO_Unit::SummonerMinion)
        .Field("CritVFX", &SO_Unit::CritVFX)
        .Field("DeathVFX", &SO_Unit::DeathVFX)
        .Field("DeathSFX", &SO_Unit::DeathSFX)
        .Field("ProjectileType", &SO_Unit::ProjectileType)
        .Field("ExtraTargets", &SO_Unit::ExtraTargets).Range(engine::ranges::kCount)
        .Field("SearchType", &SO_Unit::SearchType)
        .Field("ExtraTargetSearchRadius", &SO_Unit::ExtraTargetSearchRadius).Range(engine::ranges::kDistance)
        .Field("ExtraLaunchDelay", &SO_Unit::ExtraLaunchDelay).Range(engine::ranges::kSeconds);
}

// A unit without upgrades is answered at once, without asking for the player's level. The level is
// looked up by Key, so Key has to match the one the upgrade was stored under.
const SO_Unit* SO_Unit::GetUnitDataWithUpgrades() const {
    if (Upgrades.empty()) return this;
    return GetUnitDataForLevel(battle::MinionUpgradeLevel(Key), battle::GameLog());
}

// Levels count from 1, and 0 or less means no upgrade. With three entries, level 2 picks index 1.
// Each entry stands for the complete form at its level, so earlier entries are not applied on top,
// and the replacement's own Upgrades list is not followed.
const SO_Unit* SO_Unit::GetUnitDataForLevel(int level, engine::Log* log) const {
    if (Upgrades.empty() || level <= 0) return this;
    if (static_cast<int>(Upgrades.size()) >= level) {
        const SO_MinionUpgrade* up = Upgrades[static_cast<size_t>(level - 1)];
        // A level without a replacement keeps the base type rather than spawning nothing.
        return up != nullptr && up->LevelUpMinion != nullptr ? up->LevelUpMinion : this;
    }
    // Reached when the stored level exceeds the list, for example level 3 with two entries. The
    // result is then the base unit, not the last entry. The log may be null, in which case the
    // same fallback happens silently.
    if (log != nullptr) {
        log->Warning("Minion upgrade list [" + std::to_string(Upgrades.size()) +
                     "] is less than actual upgrade count stored [" + std::to_string(level) + "]!");
    }
    return this;
}

}  // namespace game
