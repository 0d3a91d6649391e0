#pragma once

#include <string>

#include "engine/content/DataAsset.h"
#include "engine/content/Describe.h"
#include "engine/core/Vector2.h"

namespace game {

// One step of the guided first battle: where the ghost guide glides (a local position of the
// ghost's interface element, canvas units), how long it moves and then stays, which way it
// faces, the line it speaks while it stays, what the player may touch meanwhile, and whether
// the step ends by time, by a press on the ghost (or an edit-mode change), or by an objective.
class SO_TutorialSequenceData : public engine::DataAsset {
public:
    std::string TutorialText;
    engine::Vector2 MovePosition{0, 0};
    float MoveDuration = 1.0f;
    bool FlipGhostWhenMoving = false;
    float HoldDuration = 1.0f;
    bool FlipGhostWhenHold = false;
    // Not ended by time: by a press on the ghost, an edit-mode change or the objective.
    bool ClickToContinue = false;
    // 0: none; 1: drag the circle just conjured onto the first drag marker.
    int ObjectiveID = 0;
    bool isTutorialGhostEnabled = false;
    bool isSummonCircleEnabled = false;
    bool isRerollCircleEnabled = false;
    bool isHelpEnabled = false;
    bool isLevelUpEnabled = false;
    bool isRerollMutationEnabled = false;
    bool isEditModeEnabled = false;
    bool canDragSummoningCircle = false;

    static constexpr int kObjectiveNone = 0;
    static constexpr int kObjectiveDragToMarker = 1;

    static void Describe(engine::TypeBuilder<SO_TutorialSequenceData>& t);
};

}  // namespace game
