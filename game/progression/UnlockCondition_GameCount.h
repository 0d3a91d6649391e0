#pragma once

#include "game/progression/UnlockCondition.h"

namespace game {

// Met once the player has finished GameCount battles, won or lost.
class UnlockCondition_GameCount : public UnlockCondition {
public:
    int GameCount = 1;

    int currCount() const { return currCount_; }
    // One battle more; nothing once the condition is met.
    void IncreaseGameCount();

    std::string GetDescription() const override;
    int progress() const override { return currCount_; }
    void RestoreProgress(int value) override;

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<UnlockCondition_GameCount>& t);

private:
    void StopCounting();

    int currCount_ = 0;
};

}  // namespace game
