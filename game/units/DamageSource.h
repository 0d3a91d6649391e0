#pragma once

#include <cstdint>
#include <string>

namespace engine {
struct TypeInfo;
}

namespace game {

// The kinds of thing that deal damage in a battle.
enum class DamageSourceKind : int32_t { Attack = 0, Projectile = 1, Effect = 2, Action = 3, Ability = 4 };
inline constexpr int kDamageSourceKinds = 5;

// What a hit came from, for the battle's reports: its kind and the component type that dealt it
// (a projectile variant, an effect, an action, a unit ability). No type means the attacker's own attack.
struct DamageSource {
    DamageSourceKind kind = DamageSourceKind::Attack;
    const engine::TypeInfo* type = nullptr;
};

// "attack", "projectile", "effect", "action" or "ability".
const char* DamageSourceKindName(DamageSourceKind kind);
// The type's name without its namespace ("Projectile_AOE"); empty without a type.
std::string DamageSourceTypeName(const engine::TypeInfo* type);

}  // namespace game
