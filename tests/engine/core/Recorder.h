#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/QuietWorld.h"

namespace enginetest {

// A behaviour that writes every hook it receives into a shared journal as "name.Hook", and
// can run an action inside a chosen hook.
class Recorder : public engine::Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;
    std::string actOn;                 // the hook in which to run `action`
    std::function<void(Recorder&)> action;
    int actTimes = 1;

    void Note(const char* hook) {
        if (journal != nullptr) journal->push_back(label + "." + hook);
        if (action && actOn == hook && actTimes > 0) {
            --actTimes;
            action(*this);
        }
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

using testsupport::QuietWorld;

}  // namespace enginetest
