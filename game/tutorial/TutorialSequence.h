#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class AudioClip;
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class GameManager;
class Player;
class SO_TutorialSequenceData;

// The guided first battle: a ghost guide glides from spot to spot over the battle interface
// and speaks one line at each, step by step as its data assets say, locking and unlocking the
// battle's controls as it goes. A step ends after its hold, by a press on the ghost, by any
// edit-mode change or when its objective is met. The enemy timeline waits meanwhile; after the
// last step every control is released, the timeline starts and the guide switches itself off.
// Enabled again (another first battle) it starts over from the first step.
class TutorialSequence : public engine::Behaviour {
public:
    // ---- designer fields ----
    engine::Ref<engine::ui::Button> TutorialGhost;  // its press is bound to NextSequence
    engine::Ref<engine::ui::Text> TutorialText;
    engine::Ref<engine::ui::Image> GhostImage;
    engine::Ref<engine::ui::Button> SummonCircle;
    engine::Ref<engine::ui::Button> RerollCircle;
    engine::Ref<engine::ui::Button> LevelUp;
    engine::Ref<engine::ui::Button> RerollMutation;
    engine::Ref<engine::ui::Button> Help;
    engine::Ref<engine::ui::Image> HelpIcon;       // hidden while the guide speaks
    engine::Ref<engine::GameObject> EditMode;      // the board's edit-mode click area
    engine::Ref<engine::Transform> DragHere1;      // where objective 1 wants the new circle
    // The box behind the line: shown and hidden with it (none: the line alone).
    engine::Ref<engine::GameObject> SpeechBubble;
    const engine::AudioClip* GhostSound = nullptr;       // at each hold
    const engine::AudioClip* GhostSpawnSound = nullptr;  // when the ghost first shows and at the end
    const engine::AudioClip* TutorialBGM = nullptr;
    std::vector<const SO_TutorialSequenceData*> TutorialDataList;

    // ---- run-time state ----
    bool firstCircleSummoned = false;  // set by the circle generation for the tutorial's first circle
    float alpha = 0.0f;                // progress of the current move, 0..1
    engine::Vector2 startPos{0, 0};
    engine::Vector2 endPos{0, 0};
    bool canAnimate = false;
    int currSequence = 0;
    int currObjective = 0;
    bool isEditMode = false;

    // A circle within this distance (world units) of the marker meets objective 1.
    static constexpr float kObjectiveReach = 1.0f;
    static constexpr float kFirstStepDelay = 1.5f;  // real seconds
    static constexpr float kNextStepDelay = 0.1f;   // real seconds

    void NextSequence();
    void EndSequence();
    void EnterEditMode();
    void ExitEditMode();
    void CheckFlipGhost(bool canFlip);
    void AnimateMovement(float dt);
    void CheckObjective();
    void CheckCircleDistanceToTarget(engine::Transform* target);
    void CheckCanDragCircle();

    // The step under way (none before the first or after the last).
    const SO_TutorialSequenceData* currentStep() const;
    bool ended() const { return ended_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<TutorialSequence>& t);

private:
    engine::Routine PlaySequence(float initialDelay);
    engine::Routine HoldSequence();
    // Leaves the battle's controls as they are without the tutorial: every button usable, the
    // marker and the guide hidden, the help icon back.
    void ReleaseControls();
    void SetButtonsInteractable(const SO_TutorialSequenceData* step);
    void ShowLine(bool shown);
    void Unsubscribe();
    // The battle ended before the last step (lost, left): the guide stops without starting the
    // timeline, and the controls are released for the next battle.
    void Abandon();
    engine::Vector2 ghostPosition() const;
    void SetGhostPosition(engine::Vector2 position);
    GameManager* gm();
    Player* player();

    engine::Ref<GameManager> gm_;
    engine::Ref<Player> player_;
    bool ended_ = false;
};

}  // namespace game
