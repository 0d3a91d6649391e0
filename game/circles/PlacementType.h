#pragma once

#include <cstdint>

#include "engine/content/EnumDescription.h"

namespace game {

// Where a circle stands on the board, as its outline shows it: just created and not yet moved
// (Default), placeable (Valid), overlapping or off the sides (Invalid), in the sale zone above
// the board (Sell), or the newest, never placed circle still on the necromancer's spot (Reroll).
enum class PlacementType : int32_t { NotSet = 0, Default = 1, Valid = 2, Invalid = 3, Sell = 4, Reroll = 5 };
WIGHTMOOR_ENUM(PlacementType, NotSet, Default, Valid, Invalid, Sell, Reroll)

// A circle in one of these still waits for a place: edit mode cannot be left with it.
constexpr bool IsWaitingForPlace(PlacementType p) {
    return p == PlacementType::Default || p == PlacementType::Invalid || p == PlacementType::Reroll;
}

}  // namespace game
