/*
 * Exposes the category shared by the unlock conditions; derived conditions add their own fields.
 */
#include "game/progression/UnlockCondition.h"

#include "engine/content/TypeBuilder.h"

namespace game {

void UnlockCondition::Describe(engine::TypeBuilder<UnlockCondition>& t) { t.Field("Category", &UnlockCondition::Category); }

}  // namespace game
