#pragma once

#include <cstdint>

#include "engine/content/Describe.h"
#include "engine/content/EnumDescription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

// Makes a price button look unaffordable while the necromancer's essence is short of its
// price: a darker face and a padlock beside the price, so it does not rest on colour alone.
// The button still takes the press, which then says what is missing. A button that is not
// interactable (held back by the first battle's guide) wears the same look.
class UI_AffordableButton : public engine::Behaviour {
public:
    enum class PriceKind : int32_t { SummonCircle = 0, Reroll = 1, LevelUp = 2, MutationReroll = 3 };

    PriceKind Price = PriceKind::SummonCircle;
    engine::Ref<engine::ui::Image> Background;
    engine::Ref<engine::GameObject> LockedMark;
    engine::Color AffordableColor = engine::Color::white();
    engine::Color UnaffordableColor = engine::Color::FromBytes(0x55, 0x55, 0x5F);

    bool affordable() const { return affordable_; }

    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

    static void Describe(engine::TypeBuilder<UI_AffordableButton>& t);

private:
    void Refresh();
    bool affordable_ = true;
};

WIGHTMOOR_ENUM(UI_AffordableButton::PriceKind, SummonCircle, Reroll, LevelUp, MutationReroll)

}  // namespace game
