/*
 * Registers the overlord asset's fields with the type builder, from texts and picture to unit
 * type, rebirth effect and unlock terms. The range of UnlockCost starts at -1 rather than 0,
 * because -1 is both the member's default and the mark of an overlord that cannot be chosen; a
 * lower bound of 0 would shut that value out.
 */
#include "game/overlord/SO_Overlord.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Sprite.h"
#include "game/factory/VFX.h"
#include "game/powers/PowerSystem.h"
#include "game/progression/SO_Item.h"
#include "game/progression/UnlockCondition.h"
#include "game/units/SO_Unit.h"

namespace game {

void SO_Overlord::Describe(engine::TypeBuilder<SO_Overlord>& t) {
    t.Field("UID", &SO_Overlord::UID)
        .Field("Name", &SO_Overlord::Name)
        .Field("Title", &SO_Overlord::Title)
        .Field("Description", &SO_Overlord::Description)
        .Field("PowerDescription", &SO_Overlord::PowerDescription)
        .Field("PrespawnPowers", &SO_Overlord::PrespawnPowers)
        .Field("Image", &SO_Overlord::Image)
        .Field("Overlord", &SO_Overlord::Overlord)
        .Field("RebirthVFX", &SO_Overlord::RebirthVFX)
        .Field("SummonList", &SO_Overlord::SummonList)
        .Field("TransactionType", &SO_Overlord::TransactionType)
        .Field("UnlockCost", &SO_Overlord::UnlockCost).Range(-1, 1'000'000'000)
        .Field("UnlockConditions", &SO_Overlord::UnlockConditions);
}

}  // namespace game
