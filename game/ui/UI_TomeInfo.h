#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

class UI_MutationChoice;
class UI_TotalMinionMutationStat;

// The tome: a page that shows, during a battle, the totals of every mutation bonus in force and
// the mutations chosen so far (one entry per mutation, with how often it was taken). The battle
// is paused while it is open; closing it in edit mode leaves edit mode's own pause in place.
class UI_TomeInfo : public engine::Behaviour {
public:
    engine::Ref<UI_TotalMinionMutationStat> TotalMinionMutationStatPanel;
    engine::Ref<engine::GameObject> TomePage;            // shown and hidden whole
    engine::Ref<engine::Transform> MutationList;         // where the entries go
    const UI_MutationChoice* MutationEntryTemplate = nullptr;
    engine::Ref<engine::GameObject> EmptyNote;           // shown while no mutation has been chosen
    engine::Ref<engine::ui::Button> OpenButton;          // bound here to ShowTomeInfo(true)
    engine::Ref<engine::ui::Button> CloseButton;         // and to ShowTomeInfo(false)

    void RefreshUI();
    // Opens the page (pausing the battle) or closes it (resuming it unless in edit mode).
    void ShowTomeInfo(bool canShow);
    bool isOpen() const { return open_; }
    // True while a tome of the scene is open (its pause must outlast another page's).
    static bool AnyOpen() { return static_cast<bool>(openTome_); }
    std::vector<UI_MutationChoice*> entries() const;

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<UI_TomeInfo>& t);

private:
    void OnGameEnded();

    inline static engine::Ref<UI_TomeInfo> openTome_;
    std::vector<engine::Ref<UI_MutationChoice>> entries_;
    bool open_ = false;
};

}  // namespace game
