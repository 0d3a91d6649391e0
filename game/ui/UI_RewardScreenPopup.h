#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class UI_RewardInfoButton;

// After a battle that raised the fame level: the necromancers and the minion types that became
// available between the old level and the new one, and the essence battles now start with.
class UI_RewardScreenPopup : public engine::Behaviour {
public:
    const UI_RewardInfoButton* RewardInfoTemplate = nullptr;
    engine::Ref<engine::Transform> NecromancerContainer;
    engine::Ref<engine::Transform> MinionContainer;
    engine::Ref<engine::ui::Text> EssenceText;
    const engine::AudioClip* RewardSound = nullptr;

    // Shows what levels prevFame + 1 up to currFame bring.
    void ShowNewReward(int prevFame, int currFame);
    void CleanUp();
    void Close();

    void OnDisable() override { CleanUp(); }

    static void Describe(engine::TypeBuilder<UI_RewardScreenPopup>& t);

private:
    UI_RewardInfoButton* AddButton(engine::Transform* container);
};

}  // namespace game
