/*
 * Turns elapsed time and a set of named bools into one frame of a sprite sheet and hands it to a
 * sprite renderer. Start and LateUpdate both go through Step, which finds the renderer, runs
 * Choose again only if the remembered choice is out of date, moves the clock and picks the frame.
 * SetBool does not touch playback: it marks the choice stale, and the next Step acts on it.
 */
#include "engine/render/Animator.h"

#include "engine/content/TypeBuilder.h"
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void Animator::Rule::Describe(TypeBuilder<Rule>& t) {
    t.Field("parameter", &Rule::parameter).Field("animation", &Rule::animation);
}

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("sheet", &Animator::sheet)
        .Field("target", &Animator::target)
        .Field("rules", &Animator::rules)
        .Field("defaultAnimation", &Animator::defaultAnimation)
        .Field("speed", &Animator::speed).Range(0, 100)
        .Field("useUnscaledTime", &Animator::useUnscaledTime);
}

void Animator::SetBool(std::string_view name, bool value) {
    for (auto& [n, v] : state_->params) {
        if (n == name) {
            // Setting the value it already has keeps the choice valid, so a caller may repeat it
            // each frame.
            if (v != value) state_->stale = true;
            v = value;
            return;
        }
    }
    state_->params.emplace_back(std::string(name), value);
    state_->stale = true;
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& [n, v] : state_->params) {
        if (n == name) return v;
    }
    return false;
}

const std::string& Animator::currentAnimation() const {
    static const std::string none;
    return state_->playing ? state_->playing->name : none;
}

const SpriteAnimation* Animator::Choose() const {
    if (sheet == nullptr) return nullptr;
    for (const Rule& r : rules) {
        if (GetBool(r.parameter)) {
            if (const SpriteAnimation* a = sheet->FindAnimation(r.animation)) return a;
            // Later rules are not tried: with both default parameters true and no "attack" in the
            // sheet, defaultAnimation plays, not "walk".
            break;
        }
    }
    return sheet->FindAnimation(defaultAnimation);
}

void Animator::Start() { Step(0.0f); }

// The next Step then sees a change of animation and sets the clock to zero; the remembered choice
// stays valid.
void Animator::OnEnable() { state_->playing = nullptr; }

void Animator::LateUpdate() {
    const Time& t = world().time();
    Step(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

SpriteRenderer* Animator::Target() {
    if (SpriteRenderer* t = target.get()) return t;
    // Components are only ever added after the others: the first sprite renderer stays the
    // first until it is destroyed.
    SpriteRenderer* own = state_->own.get();
    if (own == nullptr) {
        own = GetComponent<SpriteRenderer>();
        state_->own = own;
    }
    return own;
}

void Animator::Step(float seconds) {
    SpriteRenderer* sr = Target();
    if (sheet == nullptr) return;
    State& s = *state_;
    if (s.stale || s.chosenFrom != sheet) {
        s.chosen = Choose();
        s.chosenFrom = sheet;
        s.stale = false;
    }
    const SpriteAnimation* anim = s.chosen;
    if (anim != s.playing) {
        s.playing = anim;
        s.time = 0.0f;
    } else {
        s.time += seconds * speed;
    }
    if (anim == nullptr || anim->frames.empty()) {
        s.frame = 0;
        // If this is null too, the renderer keeps the picture it had.
        s.sprite = sheet->firstFrame();
        if (sr != nullptr && s.sprite != nullptr) sr->sprite = s.sprite;
        return;
    }
    const int n = static_cast<int>(anim->frames.size());
    // At 10 frames per second, 0.65 seconds gives frame 6; with 4 frames, a looping animation
    // shows 6 % 4 = 2 and any other stays on its last, 3. A negative time would give a negative
    // index, hence the max.
    int f = static_cast<int>(std::floor(std::max(0.0f, s.time) * anim->framesPerSecond));
    f = anim->loop ? f % n : std::min(f, n - 1);
    if (anim->loop && s.time * anim->framesPerSecond > 1e6f) s.time = 0.0f;  // keep float precision
    s.frame = f;
    s.sprite = anim->frames[static_cast<size_t>(f)];
    if (sr != nullptr) sr->sprite = s.sprite;
}

}  // namespace engine
