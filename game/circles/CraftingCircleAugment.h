#pragma once

#include <cstdint>

#include "engine/content/Describe.h"
#include "engine/content/EnumDescription.h"
#include "engine/core/Behaviour.h"
#include "game/necromancer/I_Clickable.h"

namespace game {

enum class CircleAugmentType : int32_t { Minion = 0, Stats = 1, Craft = 2 };
WIGHTMOOR_ENUM(CircleAugmentType, Minion, Stats, Craft)

// A pressable augment on the board: one of the Craft kind conjures a free summoning circle.
class CraftingCircleAugment : public engine::Behaviour, public I_Clickable {
public:
    CircleAugmentType AugmentType = CircleAugmentType::Minion;

    void OnClick() override;

    static void Describe(engine::TypeBuilder<CraftingCircleAugment>& t);
};

}  // namespace game
