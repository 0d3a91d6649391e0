#pragma once

#include <string>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"

namespace game {

class CustomActionSystem;
class Unit;

// Fires ActionObject where its unit stands at every AttackCounterThreshold-th attack the unit
// launches (a smite every fourth blow); the count starts over each time the unit is enabled.
class EveryXAttack : public engine::Behaviour {
public:
    // "Every attack will increase attack counter by 1, when it reaches the threshold it will
    // trigger the custom action"
    int AttackCounterThreshold = 1;
    const CustomActionSystem* ActionObject = nullptr;

    Unit* owningUnit = nullptr;
    std::string key;  // the action's Key, taken on the first frame
    int attackCounter = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    static void Describe(engine::TypeBuilder<EveryXAttack>& t);

private:
    void OnAttackLaunch();
};

}  // namespace game
