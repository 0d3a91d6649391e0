/*
 * Binds the members of a tutorial step to names on the type builder, and gives ranges to the two
 * durations and the objective number.
 */
#include "game/tutorial/SO_TutorialSequenceData.h"

#include "engine/content/FieldRange.h"
#include "engine/content/TypeBuilder.h"

namespace game {

void SO_TutorialSequenceData::Describe(engine::TypeBuilder<SO_TutorialSequenceData>& t) {
    // A Range call belongs to the Field just before it, so the two must stay together when fields
    // are added or moved. ObjectiveID's 0 to 1 matches kObjectiveNone and kObjectiveDragToMarker;
    // a further objective needs a wider range here as well as its own test in TutorialSequence,
    // where Update and CheckObjective look for the drag objective alone.
    t.Field("TutorialText", &SO_TutorialSequenceData::TutorialText)
        .Field("MovePosition", &SO_TutorialSequenceData::MovePosition)
        .Field("MoveDuration", &SO_TutorialSequenceData::MoveDuration).Range(engine::ranges::kSeconds)
        .Field("FlipGhostWhenMoving", &SO_TutorialSequenceData::FlipGhostWhenMoving)
        .Field("HoldDuration", &SO_TutorialSequenceData::HoldDuration).Range(engine::ranges::kSeconds)
        .Field("FlipGhostWhenHold", &SO_TutorialSequenceData::FlipGhostWhenHold)
        .Field("ClickToContinue", &SO_TutorialSequenceData::ClickToContinue)
        .Field("ObjectiveID", &SO_TutorialSequenceData::ObjectiveID).Range(0, 1)
        .Field("isTutorialGhostEnabled", &SO_TutorialSequenceData::isTutorialGhostEnabled)
        .Field("isSummonCircleEnabled", &SO_TutorialSequenceData::isSummonCircleEnabled)
        .Field("isRerollCircleEnabled", &SO_TutorialSequenceData::isRerollCircleEnabled)
        .Field("isHelpEnabled", &SO_TutorialSequenceData::isHelpEnabled)
        .Field("isLevelUpEnabled", &SO_TutorialSequenceData::isLevelUpEnabled)
        .Field("isRerollMutationEnabled", &SO_TutorialSequenceData::isRerollMutationEnabled)
        .Field("isEditModeEnabled", &SO_TutorialSequenceData::isEditModeEnabled)
        .Field("canDragSummoningCircle", &SO_TutorialSequenceData::canDragSummoningCircle);
}

}  // namespace game
