#pragma once

#include <cstdint>

#include "engine/content/EnumDescription.h"
#include "engine/core/Color.h"

namespace game {

// How rare a mutation is. It colours the mutation's title and picks the badge its card wears;
// which offers a mutation appears in is decided by the manager's pools, never by its rarity.
enum class MutationRarity : int32_t { Normal = 0, Advance = 1, Unique = 2, Evolution = 3, Hero = 4, Forbidden = 5 };
WIGHTMOOR_ENUM(MutationRarity, Normal, Advance, Unique, Evolution, Hero, Forbidden)

// The word a card shows for a rarity, so it never rests on colour alone ("COMMON" for Normal
// and anything unknown).
const char* MutationRarityLabel(MutationRarity rarity);
// The colour of the rarity's title tag, for what is tinted rather than written (a card's rim).
engine::Color MutationRarityTint(MutationRarity rarity);

}  // namespace game
