/*
 * Translates between mixer groups, their names and their volume parameters through one constant
 * table.
 */
#include "engine/audio/AudioGroup.h"

namespace engine {

namespace {
struct GroupInfo {
    AudioGroup group;
    std::string_view name;
    std::string_view volumeParameter;
};
// Rows must stand in enum order, since the lookups below index by the group's value while
// AudioGroupFromName searches.
constexpr GroupInfo kGroups[kAudioGroupCount] = {
    {AudioGroup::SFX, "SFX", "SFXVolume"},
    {AudioGroup::Music, "Music", "MusicVolume"},
};
}  // namespace

std::string_view AudioGroupName(AudioGroup group) { return kGroups[static_cast<int>(group)].name; }

std::string_view AudioGroupVolumeParameter(AudioGroup group) {
    return kGroups[static_cast<int>(group)].volumeParameter;
}

// The match is exact, including case: "sfx" gives nullopt.
std::optional<AudioGroup> AudioGroupFromName(std::string_view name) {
    for (const GroupInfo& g : kGroups) {
        if (g.name == name) return g.group;
    }
    return std::nullopt;
}

}  // namespace engine
