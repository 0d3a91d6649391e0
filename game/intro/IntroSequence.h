#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// One line of the first-run intro: its text object, hidden until its time, and when and how
// long it shows.
struct DialogueSystem {
    engine::Ref<engine::ui::Text> DialogueText;
    float AppearTime = 0.0f;  // seconds after the intro starts
    float Duration = 1.0f;    // seconds it stays

    static void Describe(engine::TypeBuilder<DialogueSystem>& t);
};

// The short scene a new player sees before the first battle: lines come and go on their
// timetable (overlapping lines show together) while the intro's minions set off. It ends by
// itself when the last line to finish has finished, or at once when skipped; either way the
// game flow moves on (GameManager::EndIntro), exactly once.
class IntroSequence : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> IntroScreen;
    const engine::AudioClip* MinionSound = nullptr;  // as each line shows
    std::vector<DialogueSystem> DialogueList;

    int currSequence = 0;   // lines finished so far
    bool isSkipped = false;  // the intro has ended

    // Ends the intro: the first call only. Bound to the intro's skip control.
    void SkipSequence();

    void Start() override;

    static void Describe(engine::TypeBuilder<IntroSequence>& t);

private:
    engine::Routine PlaySequence(int sequence);
};

}  // namespace game
