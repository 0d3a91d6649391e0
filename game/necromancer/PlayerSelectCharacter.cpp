/*
 * Turns a click on a figure into a selection on the title page. Awake finds the sprite group on
 * the parent object, and OnClick passes it on, but only in the title-screen state and with a title
 * page present.
 */
#include "game/necromancer/PlayerSelectCharacter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/flow/GameManager.h"
#include "game/necromancer/NecromancerSpriteGroup.h"
#include "game/ui/UI_TitleScreen.h"

namespace game {

void PlayerSelectCharacter::Awake() {
    if (engine::Transform* parent = transform()->parent()) owningCharacter_ = parent->gameObject()->GetComponent<NecromancerSpriteGroup>();
}

void PlayerSelectCharacter::OnClick() {
    GameManager* gm = GameManager::Instance.get();
    if (gm == nullptr || gm->GetGameState() != GameState::TitleScreen || !gm->Page_TitleScreen) return;
    if (UI_TitleScreen* title = gm->Page_TitleScreen->GetComponent<UI_TitleScreen>()) title->SelectCharacter(owningCharacter_.get());
}

}  // namespace game
