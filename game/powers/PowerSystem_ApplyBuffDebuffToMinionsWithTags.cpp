/*
 * Puts a tag test in front of the inherited buff step; the spawn subscription and its removal stay
 * in the base class. A picked unit still has to pass the base's own checks.
 */
#include "game/powers/PowerSystem_ApplyBuffDebuffToMinionsWithTags.h"

#include "engine/content/TypeBuilder.h"
#include "game/powers/PowerHelpers.h"

namespace game {

void PowerSystem_ApplyBuffDebuffToMinionsWithTags::ApplyBuffDebuff(Unit* unit) {
    // A unit without data shares no tag, so it is picked in filter mode and refused in valid-tag
    // mode.
    const bool picked = useFilterTag ? !powers::SharesTag(unit, FilterMinionTags) : powers::SharesTag(unit, ValidMinionTags);
    if (picked) PowerSystem_ApplyBuffDebuffToMinions::ApplyBuffDebuff(unit);
}

void PowerSystem_ApplyBuffDebuffToMinionsWithTags::Describe(
    engine::TypeBuilder<PowerSystem_ApplyBuffDebuffToMinionsWithTags>& t) {
    t.Base<PowerSystem_ApplyBuffDebuffToMinions>()
        .Field("useFilterTag", &PowerSystem_ApplyBuffDebuffToMinionsWithTags::useFilterTag)
        .Field("FilterMinionTags", &PowerSystem_ApplyBuffDebuffToMinionsWithTags::FilterMinionTags)
        .Field("ValidMinionTags", &PowerSystem_ApplyBuffDebuffToMinionsWithTags::ValidMinionTags);
}

}  // namespace game
