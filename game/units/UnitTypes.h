#pragma once

#include <cstdint>
#include <string>

#include "engine/content/EnumDescription.h"

namespace game {

// The kind of a hit decides how armour treats it and whether the victim turns on the attacker.
enum class DamageTypes : int32_t { Normal = 0, True = 1, Reflect = 2, Special = 3, Overlord = 4, BuffDebuff = 5 };
WIGHTMOOR_ENUM(DamageTypes, Normal, True, Reflect, Special, Overlord, BuffDebuff)

// A unit type's tag set. Powers, mutations and abilities pick the minions they affect by these.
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
// A unit matches a filter mask when the two share at least one bit.
constexpr bool HasAnyTag(MinionTags tags, MinionTags mask) { return (tags & mask) != MinionTags::None; }

// The names of the set bits in ascending bit order joined by ", ", or "None".
std::string MinionTagsToString(MinionTags tags);
// How the reward page titles a unit type: "EVOLVED MINION", "SUMMONED MINION", "FORBIDDEN MINION"
// (the first its tags hold, in that order) or "BASIC MINION".
const char* MinionTitle(MinionTags tags);

// The basic minion families; circles and mutations name one.
enum class BaseMinionType : int32_t {
    Zombie = 0,
    Skeleton = 1,
    Shade = 2,
    Cultist = 3,
    Lamia = 4,
    FireElemental = 5,
    VampireBat = 6,
    Arachne = 7,
};
WIGHTMOOR_ENUM(BaseMinionType, Zombie, Skeleton, Shade, Cultist, Lamia, FireElemental, VampireBat, Arachne)

// Where the search for a projectile attack's extra targets is centred.
enum class ExtraTargetSearchType : int32_t { Caster = 0, Target = 1 };
WIGHTMOOR_ENUM(ExtraTargetSearchType, Caster, Target)

// Kept on the unit at spawn; no stat depends on it.
enum class Prefixes : int32_t {
    None = 0,
    Angry = 1,
    Berserking = 2,
    Bigger = 3,
    Cheap = 4,
    Farsight = 5,
    GlassCannon = 6,
    Hyper = 7,
    Immortal = 8,
    Lazy = 9,
    Longarm = 10,
    Mass = 11,
    More = 12,
    Noob = 13,
    Soulstone = 14,
    Speedy = 15,
    Strong = 16,
    Tiny = 17,
    Tough = 18,
    Undead = 19,
    Undying = 20,
    Vampiric = 21,
    Violent = 22,
    Weak = 23,
};
WIGHTMOOR_ENUM(Prefixes, None, Angry, Berserking, Bigger, Cheap, Farsight, GlassCannon, Hyper, Immortal, Lazy,
               Longarm, Mass, More, Noob, Soulstone, Speedy, Strong, Tiny, Tough, Undead, Undying, Vampiric,
               Violent, Weak)

// The sides are scene layers.
inline constexpr int kEnemyLayer = 7;
inline constexpr int kPlayerLayer = 8;
inline constexpr int kPlayerProjectileLayer = 10;

}  // namespace game
