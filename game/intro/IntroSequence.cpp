/*
 * Runs each dialogue line as its own routine, all started together in Start, so every AppearTime
 * counts from the same moment. Each routine that finishes raises currSequence, and the one that
 * completes the count calls SkipSequence, the same exit the skip control uses.
 */
#include "game/intro/IntroSequence.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/FieldRange.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"

namespace game {

namespace {
void ShowText(const engine::Ref<engine::ui::Text>& text, bool shown) {
    if (engine::ui::Text* t = text.get()) {
        if (t->gameObject()->activeSelf() != shown) t->gameObject()->SetActive(shown);
    }
}
}  // namespace

void DialogueSystem::Describe(engine::TypeBuilder<DialogueSystem>& t) {
    t.Field("DialogueText", &DialogueSystem::DialogueText)
        .Field("AppearTime", &DialogueSystem::AppearTime).Range(engine::ranges::kSeconds)
        .Field("Duration", &DialogueSystem::Duration).Range(engine::ranges::kSeconds);
}

void IntroSequence::Start() {
    if (engine::GameObject* screen = IntroScreen.get()) screen->SetActive(true);
    for (const DialogueSystem& line : DialogueList) ShowText(line.DialogueText, false);
    // An intro without lines has nothing to wait for.
    if (DialogueList.empty()) {
        SkipSequence();
        return;
    }
    for (size_t i = 0; i < DialogueList.size(); ++i) StartRoutine(PlaySequence(static_cast<int>(i)));
}

engine::Routine IntroSequence::PlaySequence(int sequence) {
    // This reference is held across both waits, so DialogueList must not grow or shrink while the
    // intro runs.
    const DialogueSystem& line = DialogueList[static_cast<size_t>(sequence)];
    co_await engine::WaitForSeconds(line.AppearTime);
    ShowText(line.DialogueText, true);
    if (GameManager* gm = GameManager::Instance.get()) gm->PlaySFX(MinionSound, 1.0f, 256, 1, true);
    co_await engine::WaitForSeconds(line.Duration);
    ShowText(line.DialogueText, false);
    ++currSequence;
    // Counts finishes, not list positions: with lines ending at 5, 3 and 4 seconds, the first line
    // in the list closes the intro at 5.
    if (currSequence >= static_cast<int>(DialogueList.size())) SkipSequence();
}

void IntroSequence::SkipSequence() {
    if (isSkipped) return;
    isSkipped = true;
    // Lines still waiting must not show or play their sound once the intro has ended.
    StopAllRoutines();
    if (GameManager* gm = GameManager::Instance.get()) gm->EndIntro();
    if (engine::GameObject* screen = IntroScreen.get()) screen->SetActive(false);
    gameObject()->SetActive(false);
}

void IntroSequence::Describe(engine::TypeBuilder<IntroSequence>& t) {
    t.Field("IntroScreen", &IntroSequence::IntroScreen)
        .Field("MinionSound", &IntroSequence::MinionSound)
        .Field("DialogueList", &IntroSequence::DialogueList)
        .Method("SkipSequence", &IntroSequence::SkipSequence);
}

}  // namespace game
