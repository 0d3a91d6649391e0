#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/EnumDescription.h"
#include "engine/content/TypeBuilder.h"

namespace game {

class Unit;
class SO_MinionUpgrade;

// The kinds of damage; the health system treats each its own way.
enum class DamageTypes : int32_t { Normal = 0, True = 1, Reflect = 2, Special = 3, Overlord = 4, BuffDebuff = 5 };
WIGHTMOOR_ENUM(DamageTypes, Normal, True, Reflect, Special, Overlord, BuffDebuff)

// A unit's tag set. Powers, mutations and abilities pick the minions they affect by mask.
enum class MinionTags : int32_t {
    None = 0,
    Melee = 1,
    Range = 2,
    Undead = 4,
    Demon = 8,
    Spirit = 16,
    Cosmic = 32,
    Projectile = 64,
    Area = 128,
    Fire = 256,
    Serpent = 512,
    Bomb = 1024,
    Evolution = 2048,
    Essence = 4096,
    Heal = 8192,
    Summoner = 16384,
    Summoned = 32768,
    Forbidden = 65536,
    PlayerCharacter = 131072,
};
WIGHTMOOR_FLAGS(MinionTags, None, Melee, Range, Undead, Demon, Spirit, Cosmic, Projectile, Area, Fire, Serpent,
                Bomb, Evolution, Essence, Heal, Summoner, Summoned, Forbidden, PlayerCharacter)

constexpr MinionTags operator|(MinionTags a, MinionTags b) {
    return static_cast<MinionTags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr MinionTags operator&(MinionTags a, MinionTags b) {
    return static_cast<MinionTags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
// True when the two sets share at least one tag (how filters match units).
constexpr bool HasAnyTag(MinionTags set, MinionTags mask) { return (set & mask) != MinionTags::None; }

// The basic minion families.
enum class BaseMinionType : int32_t {
    Zombie = 0, Skeleton = 1, Shade = 2, Cultist = 3, Lamia = 4, FireElemental = 5, VampireBat = 6, Arachne = 7
};
WIGHTMOOR_ENUM(BaseMinionType, Zombie, Skeleton, Shade, Cultist, Lamia, FireElemental, VampireBat, Arachne)

enum class ExtraTargetSearchType : int32_t { Caster = 0, Target = 1 };
WIGHTMOOR_ENUM(ExtraTargetSearchType, Caster, Target)

enum class Prefixes : int32_t {
    None = 0, Angry, Berserking, Bigger, Cheap, Farsight, GlassCannon, Hyper, Immortal, Lazy, Longarm, Mass, More,
    Noob, Soulstone, Speedy, Strong, Tiny, Tough, Undead, Undying, Vampiric, Violent, Weak
};
WIGHTMOOR_ENUM(Prefixes, None, Angry, Berserking, Bigger, Cheap, Farsight, GlassCannon, Hyper, Immortal, Lazy,
               Longarm, Mass, More, Noob, Soulstone, Speedy, Strong, Tiny, Tough, Undead, Undying, Vampiric, Violent,
               Weak)

// One fighter type, as the designers wrote it. The object factory builds units from it and
// pools them under its Key.
class SO_Unit : public engine::DataAsset {
public:
    std::string Key;
    std::string Name;
    const Unit* UnitTemplate = nullptr;
    MinionTags tag = MinionTags::None;
    std::vector<const SO_MinionUpgrade*> Upgrades;

    // The asset to spawn in place of this one, given the offering upgrades the player owns.
    const SO_Unit* GetUnitDataWithUpgrades() const;

    static void Describe(engine::TypeBuilder<SO_Unit>& t);
};

}  // namespace game
