#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/content/EnumDescription.h"

namespace engine {

// The mixer's groups. Every source plays through one; each group's volume is an exposed mixer
// parameter in decibels.
enum class AudioGroup : uint8_t { SFX = 0, Music = 1 };
WIGHTMOOR_ENUM(AudioGroup, SFX, Music)
inline constexpr int kAudioGroupCount = 2;

// "SFX" / "Music".
std::string_view AudioGroupName(AudioGroup group);
std::optional<AudioGroup> AudioGroupFromName(std::string_view name);
// The exposed volume parameter of a group: "SFXVolume" / "MusicVolume".
std::string_view AudioGroupVolumeParameter(AudioGroup group);

}  // namespace engine
