/*
 * Registers the player asset's fields with the type builder. The text keys are separate from the
 * C++ member names, so renaming a member alone leaves its key as it was.
 */
#include "game/necromancer/SO_Player.h"

#include "engine/content/TypeBuilder.h"
#include "game/circles/SO_SummoningCircle.h"
#include "game/circles/SummoningCircle.h"
#include "game/units/SO_Unit.h"

namespace game {

void SO_Player::Describe(engine::TypeBuilder<SO_Player>& t) {
    t.Field("EssenceGeneration", &SO_Player::EssenceGeneration)
        .Field("StartingEssencePerFameLevel", &SO_Player::StartingEssencePerFameLevel)
        .Field("SummoningCircleTemplate", &SO_Player::SummoningCircleTemplate)
        .Field("BasicSummoningCircleList", &SO_Player::BasicSummoningCircleList)
        .Field("Minions", &SO_Player::Minions);
}

}  // namespace game
