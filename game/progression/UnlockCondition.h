#pragma once

#include <cstdint>
#include <string>

#include "engine/content/Describe.h"
#include "engine/content/EnumDescription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace game {

enum class UnlockCategory : int32_t { None = 0, Locked = 1, ComingSoon = 3 };
WIGHTMOOR_ENUM(UnlockCategory, None, Locked, ComingSoon)

// A condition an overlord must meet before it can be unlocked. The unlock manager makes a copy
// of each condition a designer attaches to an overlord, keeps its progress in the unlocks file
// and listens to OnProgress.
class UnlockCondition : public engine::Behaviour {
public:
    UnlockCategory Category = UnlockCategory::Locked;

    // Raised whenever the progress changes (the condition may be met by it).
    engine::Event<> OnProgress;

    // What the condition asks for and how far along it is, for the player.
    virtual std::string GetDescription() const = 0;
    virtual bool IsConditionMet() const { return conditionMet; }
    // The progress kept between launches (a count); restoring it may meet the condition.
    virtual int progress() const { return 0; }
    virtual void RestoreProgress(int /*value*/) {}

    static void Describe(engine::TypeBuilder<UnlockCondition>& t);

protected:
    UnlockCondition() = default;
    void SetConditionMet() { conditionMet = true; }
    void ProgressMade() { OnProgress.Invoke(); }

    bool conditionMet = false;
};

}  // namespace game
