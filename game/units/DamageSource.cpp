/*
 * Turns the parts of a damage source into text for reports, one function for the kind and one for
 * the component type.
 */
#include "game/units/DamageSource.h"

#include "engine/core/TypeInfo.h"

namespace game {

const char* DamageSourceKindName(DamageSourceKind kind) {
    switch (kind) {
    case DamageSourceKind::Attack: return "attack";
    case DamageSourceKind::Projectile: return "projectile";
    case DamageSourceKind::Effect: return "effect";
    case DamageSourceKind::Action: return "action";
    case DamageSourceKind::Ability: return "ability";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "attack";
}

std::string DamageSourceTypeName(const engine::TypeInfo* type) {
    if (type == nullptr) return {};
    const std::string& name = type->name;
    // The last separator counts, so nested namespaces go too: in "a::b::C" it is found at 4 and
    // the text from 6 on is "C".
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace game
