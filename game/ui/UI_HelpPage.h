#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class GameManager;
class Player;
class UI_TotalMinionMutationStat;

// The help page: a pop-up with the rules of the game that pauses it and plays its own tune.
// During a battle it also shows the necromancer in play (picture, name, power), the totals of
// the mutation bonuses and a surrender button. Closing it brings back the music that played
// before and gives back its claim on the pause: the game resumes unless something else holds it
// (edit mode, an open mutation offer, the tome, another page).
class UI_HelpPage : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> SurrenderButton;
    engine::Ref<engine::GameObject> NecromancerGroup;
    engine::Ref<engine::ui::Image> NecromancerIcon;
    engine::Ref<engine::ui::Text> NecromancerName;
    engine::Ref<engine::ui::Text> NecromancerPower;
    engine::Ref<UI_TotalMinionMutationStat> MutationStatPanel;
    const engine::AudioClip* HelpPageBGM = nullptr;

    engine::Ref<GameManager> gm;
    engine::Ref<Player> player;
    const engine::AudioClip* prevBGM = nullptr;

    void OpenPage();
    void ClosePage();
    void SurrenderGame();
    void RefreshUI();
    bool isOpen() const;

    // True while a help page of the scene is open.
    static bool AnyOpen() { return static_cast<bool>(openPage_); }
    // Closes the open help page (the back key's first duty); false when none is open.
    static bool CloseOpen();

    void Awake() override;
    // Switched off some other way (its parent hidden), the page no longer counts as open and
    // its claim on the pause goes, resuming nothing.
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<UI_HelpPage>& t);

private:
    void TakeReferences();

    inline static engine::Ref<UI_HelpPage> openPage_;
};

}  // namespace game
