#include "game/units/SO_Unit.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "game/factory/Gravestone.h"
#include "game/factory/VFX.h"
#include "game/progression/SO_MinionUpgrade.h"
#include "game/projectile/Projectile.h"
#include "game/units/BattleServices.h"
#include "game/units/Unit.h"

namespace game {

void SO_Unit::Describe(engine::TypeBuilder<SO_Unit>& t) {
    t.Field("Key", &SO_Unit::Key)
        .Field("Name", &SO_Unit::Name)
        .Field("Description", &SO_Unit::Description)
        .Field("Tier", &SO_Unit::Tier)
        .Field("UnitSprite", &SO_Unit::UnitSprite)
        .Field("FameRequirement", &SO_Unit::FameRequirement)
        .Field("UI_Name", &SO_Unit::UI_Name)
        .Field("UI_Icon", &SO_Unit::UI_Icon)
        .Field("UnitTemplate", &SO_Unit::UnitTemplate)
        .Field("tag", &SO_Unit::tag)
        .Field("Upgrades", &SO_Unit::Upgrades)
        .Field("Priority", &SO_Unit::Priority)
        .Field("AvoidancePriority", &SO_Unit::AvoidancePriority)
        .Field("CanMoveAndAttack", &SO_Unit::CanMoveAndAttack)
        .Field("MoveSpeedWhenAttacking", &SO_Unit::MoveSpeedWhenAttacking)
        .Field("DetectionRange", &SO_Unit::DetectionRange)
        .Field("Health", &SO_Unit::Health)
        .Field("Life", &SO_Unit::Life)
        .Field("DamageType", &SO_Unit::DamageType)
        .Field("Damage", &SO_Unit::Damage)
        .Field("AttacksPerSecond", &SO_Unit::AttacksPerSecond)
        .Field("CritChance", &SO_Unit::CritChance)
        .Field("CritDamage", &SO_Unit::CritDamage)
        .Field("MoveSpeed", &SO_Unit::MoveSpeed)
        .Field("AttackRange", &SO_Unit::AttackRange)
        .Field("AttackArea", &SO_Unit::AttackArea)
        .Field("ReviveTime", &SO_Unit::ReviveTime)
        .Field("ReviveTemplate", &SO_Unit::ReviveTemplate)
        .Field("SummonerMinion", &SO_Unit::SummonerMinion)
        .Field("CritVFX", &SO_Unit::CritVFX)
        .Field("DeathVFX", &SO_Unit::DeathVFX)
        .Field("DeathSFX", &SO_Unit::DeathSFX)
        .Field("ProjectileType", &SO_Unit::ProjectileType)
        .Field("ExtraTargets", &SO_Unit::ExtraTargets)
        .Field("SearchType", &SO_Unit::SearchType)
        .Field("ExtraTargetSearchRadius", &SO_Unit::ExtraTargetSearchRadius)
        .Field("ExtraLaunchDelay", &SO_Unit::ExtraLaunchDelay);
}

const SO_Unit* SO_Unit::GetUnitDataWithUpgrades() const {
    if (Upgrades.empty()) return this;
    return GetUnitDataForLevel(battle::MinionUpgradeLevel(Key), battle::GameLog());
}

const SO_Unit* SO_Unit::GetUnitDataForLevel(int level, engine::Log* log) const {
    if (Upgrades.empty() || level <= 0) return this;
    if (static_cast<int>(Upgrades.size()) >= level) {
        const SO_MinionUpgrade* up = Upgrades[static_cast<size_t>(level - 1)];
        // A level without a replacement keeps the base type rather than spawning nothing.
        return up != nullptr && up->LevelUpMinion != nullptr ? up->LevelUpMinion : this;
    }
    if (log != nullptr) {
        log->Warning("Minion upgrade list [" + std::to_string(Upgrades.size()) +
                     "] is less than actual upgrade count stored [" + std::to_string(level) + "]!");
    }
    return this;
}

}  // namespace game
