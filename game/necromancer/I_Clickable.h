#pragma once

namespace game {

// What the board input can press on the battlefield or the title screen (the edit-mode spot,
// a crafting augment, a necromancer's figure): one press, one OnClick.
class I_Clickable {
public:
    virtual ~I_Clickable() = default;
    virtual void OnClick() = 0;
};

}  // namespace game
