#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
struct Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class MutationManager;
class SO_Mutation;
class UI_MinionStats;

// One offered mutation's card: its icon, its title in the rarity's colour, the rarity's badge
// and word (so rarity never rests on colour alone), its description, and for an evolution, a
// hero or a forbidden minion the unit's figures as it would be summoned now (an evolution badge
// marks evolutions and heroes). The whole card is the button that chooses it; a card without a
// button (the tome's list) only shows.
class UI_MutationChoice : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> Icon;
    engine::Ref<engine::ui::Image> EvolutionIcon;  // the evolution badge
    engine::Ref<engine::ui::Text> Title;
    engine::Ref<engine::ui::Text> Description;
    engine::Ref<UI_MinionStats> evolutionStatPanel;
    engine::Ref<engine::ui::Image> Frame;          // the card's rim, in the rarity's colour
    engine::Ref<engine::ui::Image> RarityBadge;    // the rarity's shape
    engine::Ref<engine::ui::Text> RarityLabel;     // the rarity's word
    // One shape per rarity, in the order Normal, Advance, Unique, Evolution, Hero, Forbidden.
    std::vector<const engine::Sprite*> RarityBadges;

    void InitializeMutationChoice(const SO_Mutation* mutationData);
    // The card's click: chooses its mutation.
    void SelectMutation();

    const SO_Mutation* data() const { return data_; }
    engine::ui::Button* mutationButton() const { return mutationButton_.get(); }

    void Awake() override;

    static void Describe(engine::TypeBuilder<UI_MutationChoice>& t);

private:
    engine::Ref<MutationManager> mutationManager_;
    const SO_Mutation* data_ = nullptr;
    engine::Ref<engine::ui::Button> mutationButton_;
};

}  // namespace game
