/*
 * Registers the component in Instance on waking; a second live one destroys itself.
 */
#include "game/flow/Utilities.h"

#include "game/flow/Singleton.h"

namespace game {

void Utilities::Awake() { RegisterSingleton(this, Instance); }
void Utilities::OnDestroy() { ClearSingleton(this, Instance); }

}  // namespace game
