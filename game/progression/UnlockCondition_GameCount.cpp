/*
 * Counts finished games until GameCount is reached, then marks the condition met and stops
 * listening. Progress can also be restored from a saved count, before or after Start.
 */
#include "game/progression/UnlockCondition_GameCount.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Format.h"
#include "game/flow/GameManager.h"

namespace game {

void UnlockCondition_GameCount::Start() {
    // A count restored before Start may already have met the condition, so no listener is needed.
    if (conditionMet) return;
    if (GameManager* gm = GameManager::Instance.get()) gm->OnGameEnd.AddListener(this, [this] { IncreaseGameCount(); });
}

void UnlockCondition_GameCount::OnDestroy() { StopCounting(); }

void UnlockCondition_GameCount::StopCounting() {
    if (GameManager* gm = GameManager::Instance.get()) gm->OnGameEnd.RemoveListeners(this);
}

void UnlockCondition_GameCount::IncreaseGameCount() {
    if (conditionMet) return;
    currCount_ += 1;
    if (currCount_ >= GameCount) {
        StopCounting();
        SetConditionMet();
    }
    // Raised after the condition is set, so listeners checking IsConditionMet on the last game
    // already see true.
    ProgressMade();
}

void UnlockCondition_GameCount::RestoreProgress(int value) {
    if (conditionMet) return;
    // A saved 7 with GameCount 3 becomes 3, and a negative value 0. The inner max keeps the
    // clamp's upper bound from falling below its lower one. Restoring does not raise OnProgress.
    currCount_ = std::clamp(value, 0, std::max(GameCount, 0));
    if (currCount_ >= GameCount) {
        StopCounting();
        SetConditionMet();
    }
}

std::string UnlockCondition_GameCount::GetDescription() const {
    return engine::Format("Play a Game!\n{0}/{1}", currCount_, GameCount);
}

void UnlockCondition_GameCount::Describe(engine::TypeBuilder<UnlockCondition_GameCount>& t) {
    t.Base<UnlockCondition>().Field("GameCount", &UnlockCondition_GameCount::GameCount).Range(1, 1'000'000);
}

}  // namespace game
