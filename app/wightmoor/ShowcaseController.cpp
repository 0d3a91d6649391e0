/*
 * Connects the showcase's interface to its scene while the component is enabled. Listeners change
 * flags and counters and pass the result on to animators, particles and the world's time scale;
 * Update reads the same state to pace the zombies, pull the beam along, handle pointer and keys,
 * and rewrite the status text. The references must be filled before Start, which does the first
 * subscribing.
 */
#include "app/wightmoor/ShowcaseController.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

namespace wightmoor {

void ShowcaseController::OnEnable() {
    // The first enable comes before the scene builder has filled the fields: Start listens then.
    if (started_) Listen();
}

void ShowcaseController::Start() {
    started_ = true;
    Listen();
    for (auto& z : zombies) {
        if (z) z->SetBool("isWalking", walking_);
    }
    for (auto& k : knights) {
        if (k) k->SetBool("isAttacking", attacking_);
    }
    // One heading per zombie, 1 for right and -1 for left. Update indexes this list by zombie, so
    // zombies must not grow after Start.
    heading_.assign(zombies.size(), 1.0f);
    ApplySpeed();
}

void ShowcaseController::Listen() {
    // Without this guard a second call would subscribe twice, and one click would count as two.
    if (listening_) return;
    listening_ = true;
    if (auto* b = summonButton.get()) b->OnClick.AddListener(this, [this] { Summon(); });
    if (auto* b = walkButton.get()) b->OnClick.AddListener(this, [this] { ToggleWalk(); });
    if (auto* b = attackButton.get()) b->OnClick.AddListener(this, [this] { ToggleAttack(); });
    if (auto* t = pauseToggle.get()) t->OnValueChanged.AddListener(this, [this](bool) { ApplySpeed(); });
    if (auto* s = speedSlider.get()) s->OnValueChanged.AddListener(this, [this](float) { ApplySpeed(); });
    for (auto& [button, name] : hordeItems) {
        if (auto* b = button.get()) {
            std::string n = name;
            b->OnClick.AddListener(this, [this, n] {
                ++clicks_;
                selected_ = n;
            });
        }
    }
}

void ShowcaseController::OnDisable() {
    // Lets the next OnEnable subscribe again. The listeners are removed below by the same owner,
    // this, that they were added with.
    listening_ = false;
    for (auto* b : {summonButton.get(), walkButton.get(), attackButton.get()}) {
        if (b) b->OnClick.RemoveListeners(this);
    }
    if (auto* t = pauseToggle.get()) t->OnValueChanged.RemoveListeners(this);
    if (auto* s = speedSlider.get()) s->OnValueChanged.RemoveListeners(this);
    for (auto& [button, name] : hordeItems) {
        if (auto* b = button.get()) b->OnClick.RemoveListeners(this);
    }
}

float ShowcaseController::gameSpeed() const {
    float v = speedSlider ? speedSlider->value : 0.4286f;
    // Slider value 0 gives 0.25 and 1 gives 2.0; the fallback 0.4286 gives 0.25 + 0.75, about 1,
    // when there is no slider.
    return 0.25f + 1.75f * v;
}

void ShowcaseController::ApplySpeed() {
    // Both controls are read afresh, so moving the slider during a pause leaves the scale at 0 and
    // the new speed takes effect on resuming.
    bool paused = pauseToggle && pauseToggle->isOn;
    world().time().timeScale = paused ? 0.0f : gameSpeed();
}

void ShowcaseController::Summon() {
    ++clicks_;
    ++summons_;
    if (auto* p = circleSparks.get()) p->Emit(40);
    if (auto* e = embers.get()) e->Emit(15);
}

void ShowcaseController::ToggleWalk() {
    ++clicks_;
    walking_ = !walking_;
    for (auto& z : zombies) {
        if (z) z->SetBool("isWalking", walking_);
    }
}

void ShowcaseController::ToggleAttack() {
    ++clicks_;
    attacking_ = !attacking_;
    for (auto& k : knights) {
        if (k) k->SetBool("isAttacking", attacking_);
    }
}

void ShowcaseController::Update() {
    engine::World& w = world();
    const float dt = w.time().deltaTime;
    if (walking_) {
        for (size_t i = 0; i < zombies.size(); ++i) {
            engine::Animator* z = zombies[i].get();
            if (z == nullptr) continue;
            engine::Transform* t = z->transform();
            engine::Vector3 p = t->position();
            p.x += heading_[i] * walkSpeed * dt;
            // The heading is set, not negated: a zombie still outside the limit on the next frame
            // keeps walking back instead of turning round again.
            if (p.x > walkRight) heading_[i] = -1.0f;
            if (p.x < walkLeft) heading_[i] = 1.0f;
            t->SetPosition(p);
            if (auto* sr = z->GetComponent<engine::SpriteRenderer>()) sr->flipX = heading_[i] < 0;
        }
    }

    // Comes after the walking so the beam's end matches the zombie's new position. The empty test
    // must precede back(), which is undefined on an empty vector.
    if (auto* b = beam.get(); b && !zombies.empty() && zombies.back()) {
        engine::Vector3 p = zombies.back()->transform()->position();
        b->SetPosition(1, {p.x, p.y, 0});
    }

    engine::Input& input = w.GetSystem<engine::Input>();
    auto& ui = w.GetSystem<engine::ui::UISystem>();
    const auto& pointer = input.pointer();
    const bool overUI = ui.IsPointerOverUI();
    if (pointer.pressed && !overUI) {
        if (engine::Camera* cam = engine::Camera::main(w)) {
            engine::Vector3 p = cam->ScreenToWorldPoint(pointer.position);
            if (auto* c = circleSparks.get()) c->transform()->SetPosition({p.x, p.y, 0});
        }
    }
    if (input.backKeyDown()) input.MoveToBackground();
    // Space goes through the toggle, so the pause has one record, which ApplySpeed and the status
    // line both read.
    if (input.GetKeyDown(engine::KeyCode::Space) && pauseToggle) pauseToggle->SetIsOn(!pauseToggle->isOn);

    if (auto* s = status.get()) {
        bool paused = pauseToggle && pauseToggle->isOn;
        s->text = engine::Format(
            "Clicks: {0}   Summons: {1}\nSelected: <color=#B6FF00>{2}</color>\nPointer over UI: {3}   Speed: {4}",
            clicks_, summons_, selected_, overUI ? "<color=orange>yes</color>" : "no",
            paused ? std::string("<color=red>paused</color>") : engine::Format("x{0:F2}", gameSpeed()));
    }
}

}  // namespace wightmoor
