#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/necromancer/I_Clickable.h"

namespace game {

class NecromancerSpriteGroup;

// The press area of a necromancer's figure on the title screen: pressing it selects the figure
// on the title page.
class PlayerSelectCharacter : public engine::Behaviour, public I_Clickable {
public:
    void Awake() override;
    void OnClick() override;

    NecromancerSpriteGroup* owningCharacter() const { return owningCharacter_.get(); }

    static void Describe(engine::TypeBuilder<PlayerSelectCharacter>&) {}

private:
    engine::Ref<NecromancerSpriteGroup> owningCharacter_;
};

}  // namespace game
