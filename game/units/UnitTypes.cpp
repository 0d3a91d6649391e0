/*
 * Turns minion tag sets into text, either a full list of names or a single title.
 */
#include "game/units/UnitTypes.h"

namespace game {

std::string MinionTagsToString(MinionTags tags) {
    const auto bits = static_cast<uint32_t>(tags);
    if (bits == 0) return "None";
    std::string out;
    for (const auto& e : DescribeEnum(MinionTags{}).entries()) {
        const auto v = static_cast<uint32_t>(e.value);
        // Skips None and any entry whose bits are not all set: 5 gives "Melee, Undead". Bits
        // without an entry leave no trace.
        if (v == 0 || (bits & v) != v) continue;
        if (!out.empty()) out += ", ";
        out += e.name;
    }
    return out;
}

const char* MinionTitle(MinionTags tags) {
    if (HasAnyTag(tags, MinionTags::Evolution)) return "EVOLVED MINION";
    if (HasAnyTag(tags, MinionTags::Summoned)) return "SUMMONED MINION";
    if (HasAnyTag(tags, MinionTags::Forbidden)) return "FORBIDDEN MINION";
    return "BASIC MINION";
}

}  // namespace game
