#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/Describe.h"
#include "game/units/UnitTypes.h"

namespace engine {
struct Sprite;
class AudioClip;
class Log;
}  // namespace engine

namespace game {

class Unit;
class Gravestone;
class VFX;
class Projectile;
class SO_MinionUpgrade;

// One fighter type: every number a unit, its health system and its attack system start from,
// and the templates, effects and sounds that make it up. Read-only at run time.
class SO_Unit : public engine::DataAsset {
public:
    // Basic Info
    std::string Key;
    std::string Name;
    std::string Description;
    int32_t Tier = 0;
    const engine::Sprite* UnitSprite = nullptr;
    int32_t FameRequirement = -1;  // -1: always available
    // UI
    std::string UI_Name;
    const engine::Sprite* UI_Icon = nullptr;
    const Unit* UnitTemplate = nullptr;
    // Tags
    MinionTags tag = MinionTags::None;
    // Upgrades: level n (1-based) spawns the n-th entry's LevelUpMinion instead of this type.
    std::vector<const SO_MinionUpgrade*> Upgrades;
    // AI Stats
    int32_t Priority = 0;
    float AvoidancePriority = 0.5f;
    bool CanMoveAndAttack = true;
    // Kept above 0 even for units that stand while attacking, so others can push through.
    float MoveSpeedWhenAttacking = 1.0f;
    float DetectionRange = 3.0f;
    // Base Stats
    float Health = 10.0f;
    int32_t Life = 1;
    DamageTypes DamageType = DamageTypes::Normal;
    float Damage = 1.0f;
    float AttacksPerSecond = 1.0f;
    float CritChance = 0.05f;
    float CritDamage = 1.5f;
    float MoveSpeed = 1.0f;
    float AttackRange = 1.0f;
    float AttackArea = 0.0f;
    // Misc Stats
    float ReviveTime = 5.0f;
    const Gravestone* ReviveTemplate = nullptr;  // without one the unit has exactly one life
    // Summoner
    const SO_Unit* SummonerMinion = nullptr;
    // VFX
    const VFX* CritVFX = nullptr;
    const VFX* DeathVFX = nullptr;
    // SFX
    const engine::AudioClip* DeathSFX = nullptr;
    // Projectile Settings
    const Projectile* ProjectileType = nullptr;
    int32_t ExtraTargets = 0;
    ExtraTargetSearchType SearchType = ExtraTargetSearchType::Caster;
    float ExtraTargetSearchRadius = 1.0f;
    float ExtraLaunchDelay = 0.0f;

    // The asset to spawn in place of this one, given the minion upgrades the player owns.
    const SO_Unit* GetUnitDataWithUpgrades() const;
    // The same with an explicit upgrade level (0: none); logs through `log` when the list is short.
    const SO_Unit* GetUnitDataForLevel(int level, engine::Log* log) const;

    static void Describe(engine::TypeBuilder<SO_Unit>& t);
};

}  // namespace game
