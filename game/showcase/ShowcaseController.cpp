/*
 * Turns widget calls and key presses into changes of the scene's animators, particles and game
 * clock. Start copies the widgets' values into the private state and pushes that state out once;
 * after that the public methods store a new state and pass it on, while Update does the per-frame
 * work of walking, beam, pointer and status. Pause and speed are kept apart and combined in
 * ApplyTimeScale. Scene references are tested before use, so an unset one just drops its part.
 */
#include "game/showcase/ShowcaseController.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

namespace game {

void ShowcaseController::Describe(engine::TypeBuilder<ShowcaseController>& t) {
    using C = ShowcaseController;
    t.Field("Zombies", &C::Zombies)
        .Field("Knights", &C::Knights)
        .Field("CircleSparks", &C::CircleSparks)
        .Field("Embers", &C::Embers)
        .Field("Beam", &C::Beam)
        .Field("Status", &C::Status)
        .Field("PauseToggle", &C::PauseToggle)
        .Field("SpeedSlider", &C::SpeedSlider)
        .Field("WalkSpeed", &C::WalkSpeed)
        .Field("WalkLeft", &C::WalkLeft)
        .Field("WalkRight", &C::WalkRight)
        .Method("Summon", &C::Summon)
        .Method("ToggleWalk", &C::ToggleWalk)
        .Method("ToggleAttack", &C::ToggleAttack)
        .Method("Select", &C::Select)
        .Method("SetPaused", &C::SetPaused)
        .Method("SetSpeed", &C::SetSpeed);
}

void ShowcaseController::Start() {
    // The widgets' starting values count as set, without the click that would have set them.
    if (PauseToggle) paused_ = PauseToggle->isOn;
    if (SpeedSlider) speedValue_ = SpeedSlider->value;
    for (auto& z : Zombies) {
        if (z) z->SetBool("isWalking", walking_);
    }
    for (auto& k : Knights) {
        if (k) k->SetBool("isAttacking", attacking_);
    }
    // One heading per zombie, all starting to the right. Update stops at the shorter of the two
    // lists, so a zombie added after this line would not be moved.
    heading_.assign(Zombies.size(), 1.0f);
    ApplyTimeScale();
}

void ShowcaseController::SetPaused(bool paused) {
    paused_ = paused;
    ApplyTimeScale();
}

// The slider's 0 to 1 maps to 0.25x to 2x: 0.5 gives 0.25 + 1.75 x 0.5 = 1.125x.
void ShowcaseController::SetSpeed(float sliderValue) {
    speedValue_ = sliderValue;
    ApplyTimeScale();
}

// A pause leaves speedValue_ alone, so a speed chosen while paused takes effect when the pause
// ends.
void ShowcaseController::ApplyTimeScale() { world().time().timeScale = paused_ ? 0.0f : gameSpeed(); }

void ShowcaseController::Summon() {
    ++clicks_;
    ++summons_;
    if (auto* p = CircleSparks.get()) p->Emit(40);
    if (auto* e = Embers.get()) e->Emit(15);
}

void ShowcaseController::ToggleWalk() {
    ++clicks_;
    walking_ = !walking_;
    for (auto& z : Zombies) {
        if (z) z->SetBool("isWalking", walking_);
    }
}

void ShowcaseController::ToggleAttack() {
    ++clicks_;
    attacking_ = !attacking_;
    for (auto& k : Knights) {
        if (k) k->SetBool("isAttacking", attacking_);
    }
}

void ShowcaseController::Select(const std::string& name) {
    ++clicks_;
    selected_ = name;
}

void ShowcaseController::Update() {
    engine::World& w = world();
    const float dt = w.time().deltaTime;
    if (walking_) {
        for (size_t i = 0; i < Zombies.size() && i < heading_.size(); ++i) {
            engine::Animator* z = Zombies[i].get();
            if (z == nullptr) continue;
            engine::Transform* t = z->transform();
            engine::Vector3 p = t->position();
            p.x += heading_[i] * WalkSpeed * dt;
            // The limits set the heading instead of flipping it: a zombie still beyond WalkRight
            // in the next frame keeps walking left rather than turning back and forth on the edge.
            if (p.x > WalkRight) heading_[i] = -1.0f;
            if (p.x < WalkLeft) heading_[i] = 1.0f;
            t->SetPosition(p);
            if (auto* sr = z->GetComponent<engine::SpriteRenderer>()) sr->flipX = heading_[i] < 0;
        }
    }

    // Comes after the walk so that the beam ends where the zombie stands in this frame; only point
    // 1 is moved.
    if (auto* b = Beam.get(); b && !Zombies.empty() && Zombies.back()) {
        engine::Vector3 p = Zombies.back()->transform()->position();
        b->SetPosition(1, {p.x, p.y, 0});
    }

    engine::Input& input = w.GetSystem<engine::Input>();
    auto& ui = w.GetSystem<engine::ui::UISystem>();
    const auto& pointer = input.pointer();
    const bool overUI = ui.IsPointerOverUI();
    if (pointer.pressed && !overUI) {
        if (engine::Camera* cam = engine::Camera::main(w)) {
            engine::Vector3 p = cam->ScreenToWorldPoint(pointer.position);
            if (auto* c = CircleSparks.get()) c->transform()->SetPosition({p.x, p.y, 0});
        }
    }
    if (input.backKeyDown()) input.MoveToBackground();
    // Space flips the toggle, not paused_, which after Start changes in SetPaused alone; without a
    // toggle the key does nothing.
    if (input.GetKeyDown(engine::KeyCode::Space) && PauseToggle) PauseToggle->SetIsOn(!PauseToggle->isOn);

    if (auto* s = Status.get()) {
        s->text = engine::Format(
            "Clicks: {0}   Summons: {1}\nSelected: <color=#B6FF00>{2}</color>\nPointer over UI: {3}   Speed: {4}",
            clicks_, summons_, selected_, overUI ? "<color=orange>yes</color>" : "no",
            paused_ ? std::string("<color=red>paused</color>") : engine::Format("x{0:F2}", gameSpeed()));
    }
}

}  // namespace game
