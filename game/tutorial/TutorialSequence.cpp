/*
 * Runs the tutorial steps through a mix of routines and per-frame work. PlaySequence waits, then
 * sets up a glide; Update carries it out through AnimateMovement, and arrival starts HoldSequence,
 * which speaks the line and sets the controls. NextSequence moves on, whether called by the hold's
 * timer, a press, an edit-mode change or a met objective. The stages share currSequence for the
 * step, canAnimate for a glide under way and currObjective for the marker test. EndSequence and
 * Abandon are the two ways out, and ended_ lets just one of them run.
 */
#include "game/tutorial/TutorialSequence.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/circles/SummoningCircle.h"
#include "game/flow/GameManager.h"
#include "game/necromancer/Player.h"
#include "game/tutorial/SO_TutorialSequenceData.h"
#include "game/waves/WaveManager.h"

namespace game {

namespace {

// The tint is refreshed after the flag is set, so the button's look follows its new state. An
// unset button is skipped.
void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool interactable) {
    if (engine::ui::Button* b = button.get()) {
        b->interactable = interactable;
        b->UpdateTint();
    }
}

// Takes a reference to an object or to a component on one. The choice is made at compile time, so
// gameObject() is compiled for components alone. SetActive is called just on a real change, which
// suits callers that repeat the same state.
template <class T>
void SetShown(const engine::Ref<T>& ref, bool shown) {
    if (T* c = ref.get()) {
        engine::GameObject* go;
        if constexpr (std::is_same_v<T, engine::GameObject>) go = c;
        else go = c->gameObject();
        if (go->activeSelf() != shown) go->SetActive(shown);
    }
}

// The collider a finger picks the circle up by.
engine::CircleCollider2D* DragCollider(SummoningCircle* circle) {
    // A null circle gives a null collider, so the result of GetLastCreatedCircle can be passed in
    // unchecked.
    return circle != nullptr ? circle->gameObject()->GetComponent<engine::CircleCollider2D>() : nullptr;
}

}  // namespace

// Looks the instance up again while the cached reference is empty, so a manager that appears after
// Awake is still found. It can return null, and callers test for that.
GameManager* TutorialSequence::gm() {
    if (!gm_) gm_ = GameManager::Instance;
    return gm_.get();
}

Player* TutorialSequence::player() {
    if (!player_) player_ = Player::Instance;
    return player_.get();
}

void TutorialSequence::Awake() {
    gm_ = GameManager::Instance;
    player_ = Player::Instance;
}

// A null entry in the list reads the same as an index out of range, so PlaySequence ends the
// tutorial when it reaches one.
const SO_TutorialSequenceData* TutorialSequence::currentStep() const {
    if (currSequence < 0 || currSequence >= static_cast<int>(TutorialDataList.size())) return nullptr;
    return TutorialDataList[static_cast<size_t>(currSequence)];
}

// Resets the whole run, so a second enabling begins at the first step with the controls locked.
// They stay locked through the first delay and glide, until HoldSequence applies the step's own
// settings.
void TutorialSequence::OnEnable() {
    ended_ = false;
    for (const engine::Ref<engine::ui::Button>* b : {&SummonCircle, &RerollCircle, &LevelUp, &RerollMutation, &Help}) {
        SetInteractable(*b, false);
    }
    SetShown(EditMode, false);
    SetShown(DragHere1, false);
    // The ghost first shows with the first step.
    if (engine::ui::Button* ghost = TutorialGhost.get()) ghost->gameObject()->SetActive(false);
    ShowLine(false);
    firstCircleSummoned = false;
    currSequence = 0;
    currObjective = 0;
    canAnimate = false;
    alpha = 0.0f;
    if (Player* p = player()) {
        // Read from the player here because the two events below report changes, not the mode
        // already in force.
        isEditMode = p->isEditMode();
        p->OnEditModeEnter.AddListener(this, [this] { EnterEditMode(); });
        p->OnEditModeExit.AddListener(this, [this] { ExitEditMode(); });
    }
    if (GameManager* g = gm()) g->OnGameEnd.AddListener(this, [this] { Abandon(); });
    StartRoutine(PlaySequence(kFirstStepDelay));
}

void TutorialSequence::OnDisable() { Unsubscribe(); }

void TutorialSequence::Unsubscribe() {
    // Uses the cached references rather than player() and gm(), so unsubscribing never looks up a
    // new instance.
    if (Player* p = player_.get()) {
        p->OnEditModeEnter.RemoveListeners(this);
        p->OnEditModeExit.RemoveListeners(this);
    }
    if (GameManager* g = gm_.get()) g->OnGameEnd.RemoveListeners(this);
}

void TutorialSequence::Update() {
    if (currObjective == SO_TutorialSequenceData::kObjectiveDragToMarker) CheckObjective();
    const engine::Time& time = world().time();
    AnimateMovement(isEditMode ? time.unscaledDeltaTime : time.deltaTime);
}

engine::Routine TutorialSequence::PlaySequence(float initialDelay) {
    // Real seconds, so the delay passes even while edit mode holds game time still.
    co_await engine::WaitForSecondsRealtime(initialDelay);
    // Fetched after the wait, so it is the step currSequence points to at that moment.
    const SO_TutorialSequenceData* step = currentStep();
    if (step == nullptr) {
        // No steps at all: the battle goes on as any other.
        EndSequence();
        co_return;
    }
    if (currSequence == 0) {
        if (engine::ui::Button* ghost = TutorialGhost.get()) ghost->gameObject()->SetActive(true);
        SetShown(HelpIcon, false);
        if (GameManager* g = gm()) {
            g->PlaySFX(GhostSpawnSound, 1.0f, 256, 1, true);
            g->PlayBGM(TutorialBGM);
        }
    }
    ShowLine(false);
    CheckFlipGhost(step->FlipGhostWhenMoving);
    // The glide starts from wherever the ghost is now, so consecutive steps join up without a
    // jump.
    startPos = ghostPosition();
    endPos = step->MovePosition;
    alpha = 0.0f;
    canAnimate = true;
}

// Draws the position first and advances alpha afterwards, so a glide's first frame is still at
// startPos. With MoveDuration 2 and dt 0.5, alpha goes 0.25, 0.5, 0.75, 1, and the fourth call
// lands on endPos and starts the hold.
void TutorialSequence::AnimateMovement(float dt) {
    if (!canAnimate) return;
    const SO_TutorialSequenceData* step = currentStep();
    if (step == nullptr) {
        canAnimate = false;
        return;
    }
    SetGhostPosition(startPos + (endPos - startPos) * engine::Mathf::Clamp01(alpha));
    // A duration of zero or less counts as finished at once, which also avoids dividing by zero.
    alpha = step->MoveDuration > 0.0f ? alpha + dt / step->MoveDuration : 1.0f;
    if (alpha >= 1.0f) {
        // The glide ends on the spot itself, not a frame short of it.
        SetGhostPosition(endPos);
        // Cleared before the hold starts, so the next Update does not start a second one for the
        // same glide.
        canAnimate = false;
        StartRoutine(HoldSequence());
    }
}

engine::Routine TutorialSequence::HoldSequence() {
    const SO_TutorialSequenceData* step = currentStep();
    if (step == nullptr) co_return;
    CheckFlipGhost(step->FlipGhostWhenHold);
    if (engine::ui::Text* line = TutorialText.get()) line->text = step->TutorialText;
    ShowLine(true);
    if (GameManager* g = gm()) g->PlaySFX(GhostSound, 1.0f, 256, 1, true);
    // The ghost's press leads to NextSequence, so a step meant to end by a press needs
    // isTutorialGhostEnabled as well as ClickToContinue.
    SetInteractable(TutorialGhost, step->isTutorialGhostEnabled);
    SetButtonsInteractable(step);
    SetShown(EditMode, step->isEditModeEnabled);
    // From here on Update tests the objective, so the marker stays hidden during the glide.
    currObjective = step->ObjectiveID;
    CheckCanDragCircle();
    // No timer runs for such a step, and its HoldDuration has no effect.
    if (step->ClickToContinue) co_return;
    // Real time while edit mode holds the game still, game time otherwise, frame by frame, so
    // a hold that edit mode interrupts still runs out.
    float held = 0.0f;
    // The hold ends on the first frame that reaches the duration: with 1.0 and frames of 0.4, held
    // goes 0.4, 0.8, 1.2 and the third frame ends it. A duration of 0 moves on without waiting a
    // frame.
    while (held < step->HoldDuration) {
        co_await engine::NextFrame();
        const engine::Time& time = world().time();
        held += isEditMode ? time.unscaledDeltaTime : time.deltaTime;
    }
    NextSequence();
}

// Called from HoldSequence alone, so during the glide to the next step the buttons keep the
// settings of the step before.
void TutorialSequence::SetButtonsInteractable(const SO_TutorialSequenceData* step) {
    SetInteractable(SummonCircle, step->isSummonCircleEnabled);
    SetInteractable(RerollCircle, step->isRerollCircleEnabled);
    SetInteractable(LevelUp, step->isLevelUpEnabled);
    SetInteractable(RerollMutation, step->isRerollMutationEnabled);
    SetInteractable(Help, step->isHelpEnabled);
}

// Does nothing once the tutorial has ended or while the object is inactive, so a late press or
// event cannot restart it. With three steps, going from index 2 to 3 reaches the list's size and
// ends the sequence.
void TutorialSequence::NextSequence() {
    if (ended_ || !isActiveAndEnabled()) return;
    ++currSequence;
    if (currSequence >= static_cast<int>(TutorialDataList.size())) {
        EndSequence();
        return;
    }
    StartRoutine(PlaySequence(kNextStepDelay));
}

// Leaves the EditMode area to the callers, because EndSequence shows it and Abandon does not.
// Clearing currObjective and canAnimate stops Update from doing further work.
void TutorialSequence::ReleaseControls() {
    if (engine::ui::Button* ghost = TutorialGhost.get()) ghost->gameObject()->SetActive(false);
    ShowLine(false);
    SetShown(DragHere1, false);
    SetShown(HelpIcon, true);
    for (const engine::Ref<engine::ui::Button>* b : {&SummonCircle, &RerollCircle, &LevelUp, &RerollMutation, &Help}) {
        SetInteractable(*b, true);
    }
    currObjective = 0;
    canAnimate = false;
}

void TutorialSequence::EndSequence() {
    if (ended_) return;
    // Set before the calls below, so NextSequence or Abandon returns at once if one of them leads
    // back here.
    ended_ = true;
    ReleaseControls();
    SetShown(EditMode, true);
    if (GameManager* g = gm()) g->PlaySFX(GhostSpawnSound, 1.0f, 256, 1, true);
    if (WaveManager* waves = WaveManager::Instance.get()) waves->StartWave();
    StopAllRoutines();
    Unsubscribe();
    gameObject()->SetActive(false);
}

// Differs from EndSequence in playing no sound, starting no wave and leaving the EditMode area
// untouched.
void TutorialSequence::Abandon() {
    if (ended_) return;
    ended_ = true;
    // The battle's end already made the edit-mode spot inert; it stays so.
    ReleaseControls();
    StopAllRoutines();
    Unsubscribe();
    gameObject()->SetActive(false);
}

void TutorialSequence::EnterEditMode() {
    // Set before moving on, so the glide and hold that follow count time on the right clock.
    isEditMode = true;
    NextSequence();
}

void TutorialSequence::ExitEditMode() {
    isEditMode = false;
    NextSequence();
}

// The argument is the facing itself, not a permission: true flips the picture and false turns it
// back.
void TutorialSequence::CheckFlipGhost(bool canFlip) {
    if (engine::ui::Image* image = GhostImage.get()) image->flipX = canFlip;
}

void TutorialSequence::CheckObjective() {
    if (currObjective == SO_TutorialSequenceData::kObjectiveDragToMarker) CheckCircleDistanceToTarget(DragHere1.get());
}

// Runs each frame while the drag objective is active. The marker appears once there is a circle to
// drag, so a step may begin before the player has conjured one.
void TutorialSequence::CheckCircleDistanceToTarget(engine::Transform* target) {
    Player* p = player();
    SummoningCircle* circle = p != nullptr ? p->GetLastCreatedCircle() : nullptr;
    if (circle == nullptr || target == nullptr) return;
    if (!target->gameObject()->activeSelf()) target->gameObject()->SetActive(true);
    const engine::Vector3 c = circle->transform()->position();
    const engine::Vector3 m = target->position();
    // Depth is ignored and the limit itself counts as reached: a circle 0.8 or exactly 1.0 from
    // the marker passes, one at 1.2 does not.
    if (engine::Vector2::Distance({c.x, c.y}, {m.x, m.y}) > kObjectiveReach) return;
    target->gameObject()->SetActive(false);
    // The collider goes off before the drag is ended, so the circle cannot be picked up again from
    // the marker. The next hold sets it anew from that step's canDragSummoningCircle.
    if (engine::CircleCollider2D* collider = DragCollider(circle)) collider->SetEnabled(false);
    p->ForceDragEnd();
    // Zeroed before moving on, so the same circle does not meet the objective again next frame.
    currObjective = 0;
    NextSequence();
}

// Touches just the newest circle, once per hold; older circles keep the state they had.
void TutorialSequence::CheckCanDragCircle() {
    const SO_TutorialSequenceData* step = currentStep();
    Player* p = player();
    if (step == nullptr || p == nullptr) return;
    if (engine::CircleCollider2D* collider = DragCollider(p->GetLastCreatedCircle())) {
        collider->SetEnabled(step->canDragSummoningCircle);
    }
}

void TutorialSequence::ShowLine(bool shown) {
    SetShown(TutorialText, shown);
    SetShown(SpeechBubble, shown);
}

// Falls back to the origin when there is no ghost or it has no RectTransform.
engine::Vector2 TutorialSequence::ghostPosition() const {
    const engine::ui::Button* ghost = TutorialGhost.get();
    const auto* rt = ghost != nullptr ? ghost->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    return rt != nullptr ? rt->anchoredPosition : engine::Vector2{0, 0};
}

void TutorialSequence::SetGhostPosition(engine::Vector2 position) {
    engine::ui::Button* ghost = TutorialGhost.get();
    if (auto* rt = ghost != nullptr ? ghost->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr) {
        rt->anchoredPosition = position;
    }
}

// NextSequence and EndSequence are registered beside the fields, so both can be reached by name;
// the ghost's press relies on the first.
void TutorialSequence::Describe(engine::TypeBuilder<TutorialSequence>& t) {
    t.Field("TutorialGhost", &TutorialSequence::TutorialGhost)
        .Field("TutorialText", &TutorialSequence::TutorialText)
        .Field("GhostImage", &TutorialSequence::GhostImage)
        .Field("SummonCircle", &TutorialSequence::SummonCircle)
        .Field("RerollCircle", &TutorialSequence::RerollCircle)
        .Field("LevelUp", &TutorialSequence::LevelUp)
        .Field("RerollMutation", &TutorialSequence::RerollMutation)
        .Field("Help", &TutorialSequence::Help)
        .Field("HelpIcon", &TutorialSequence::HelpIcon)
        .Field("EditMode", &TutorialSequence::EditMode)
        .Field("DragHere1", &TutorialSequence::DragHere1)
        .Field("SpeechBubble", &TutorialSequence::SpeechBubble)
        .Field("GhostSound", &TutorialSequence::GhostSound)
        .Field("GhostSpawnSound", &TutorialSequence::GhostSpawnSound)
        .Field("TutorialBGM", &TutorialSequence::TutorialBGM)
        .Field("TutorialDataList", &TutorialSequence::TutorialDataList)
        .Method("NextSequence", &TutorialSequence::NextSequence)
        .Method("EndSequence", &TutorialSequence::EndSequence);
}

}  // namespace game
