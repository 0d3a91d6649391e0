/*
 * Plays clips on a fixed set of voices and sums them into one mono signal. Play takes a voice,
 * Stop turns it to Releasing, and mixing fades it until it is freed; Advance moves the same voices
 * without sound. The methods that touch voice state take mutex_ once and then call the private
 * helpers, which expect it to be held. The mutex is not recursive, so code under the lock must not
 * call a public method that locks.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kChunkFrames = 512;
constexpr float kSmoothingSeconds = 0.004f;  // gain changes and stops glide over ~4 ms
constexpr float kReleasedGain = 1e-4f;       // a stopping voice below this is silent enough

// A NaN or infinite volume becomes silence, while for pitch such a value means normal speed.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
float ClampPitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.0f, 3.0f) : 1.0f; }

// Keeps the sum below full scale without a hard edge: linear up to 0.8, then bending softly
// toward 1.
float SoftClip(float x) {
    // The curve joins the straight part at 0.8 without a jump; a sum of 1.0 comes out as about
    // 0.95.
    float a = std::fabs(x);
    if (a <= 0.8f) return x;
    float bent = 0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f);
    return std::copysign(bent, x);
}
}  // namespace

// At least one voice and one group exist whatever is asked for, which keeps the clamp in
// TargetGain valid. Neither count changes later, so groupCount and voiceCount can do without the
// lock.
VoiceMixer::VoiceMixer(int voiceCount, int groupCount)
    : voices_(static_cast<size_t>(std::max(voiceCount, 1))),
      groupGains_(static_cast<size_t>(std::max(groupCount, 1)), 1.0f),
      scratch_(kChunkFrames, 0.0f) {
    SetOutputRate(44100);
}

// An id matches only a Playing voice of the same generation, so an old id cannot reach the sound
// that later took over its voice. The pointer is good only while the lock is held.
const VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) const {
    if (id.index >= voices_.size()) return nullptr;
    const Voice& v = voices_[id.index];
    return v.state == State::Playing && v.generation == id.generation ? &v : nullptr;
}

VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) {
    // The voice is ours to change: only the lookup is shared with the const form.
    return const_cast<Voice*>(static_cast<const VoiceMixer*>(this)->Find(id));
}

// A Releasing voice aims for zero, so a stop fades through the same smoother as a volume change. A
// group out of range uses the nearest valid one.
float VoiceMixer::TargetGain(const Voice& v) const {
    if (v.state != State::Playing) return 0.0f;
    size_t g = static_cast<size_t>(std::clamp(v.settings.group, 0, groupCount() - 1));
    return v.settings.volume * groupGains_[g];
}

void VoiceMixer::Free(Voice& v) {
    v.state = State::Free;
    v.clip.reset();
    v.generation += 1;
}

// Returns an empty id for a missing or empty clip, or when no voice can be had.
VoiceId VoiceMixer::Play(std::shared_ptr<const ClipSamples> clip, const VoiceSettings& settings) {
    if (!clip || clip->frameCount <= 0) return {};
    std::lock_guard lock(mutex_);
    VoiceSettings s = settings;
    s.volume = Clamp01(s.volume);
    s.pitch = ClampPitch(s.pitch);
    s.priority = std::clamp(s.priority, 0, kLeastImportant);

    // A free voice first, then one that is only fading out, then the least important sound.
    Voice* chosen = nullptr;
    for (Voice& v : voices_) {
        if (v.state == State::Free) { chosen = &v; break; }
    }
    if (chosen == nullptr) {
        for (Voice& v : voices_) {
            if (v.state == State::Releasing) { chosen = &v; break; }
        }
    }
    if (chosen == nullptr) {
        Voice* weakest = nullptr;
        for (Voice& v : voices_) {
            // A higher number is less important, and among equals the lower startOrder is the
            // older sound.
            if (weakest == nullptr || v.settings.priority > weakest->settings.priority ||
                (v.settings.priority == weakest->settings.priority && v.startOrder < weakest->startOrder)) {
                weakest = &v;
            }
        }
        // Equal importance is not enough: with every voice playing at 128, a new sound at 128 is
        // dropped, while one at 100 takes the oldest.
        if (weakest == nullptr || weakest->settings.priority <= s.priority) return {};
        chosen = weakest;
    }
    // Moving on from the voice's last generation makes the id of a displaced sound stale.
    uint32_t generation = chosen->generation + 1;
    chosen->clip = std::move(clip);
    chosen->position = 0.0;
    chosen->settings = s;
    chosen->state = State::Playing;
    chosen->generation = generation;
    chosen->startOrder = nextOrder_++;
    // Starts at the full target, so the attack of a sound is not softened by the smoother.
    chosen->gain = TargetGain(*chosen);
    chosen->looped = false;
    return VoiceId{static_cast<uint32_t>(chosen - voices_.data()), generation};
}

void VoiceMixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        // The clip stays with the voice, because the fade still reads from it.
        v->state = State::Releasing;
        v->generation += 1;  // the id is stale from now on
    }
}

void VoiceMixer::StopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.state == State::Playing) {
            v.state = State::Releasing;
            v.generation += 1;
        }
    }
}

bool VoiceMixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return Find(id) != nullptr;
}

double VoiceMixer::Time(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v == nullptr ? 0.0 : v->position / v->clip->sampleRate;
}

void VoiceMixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->settings.volume = Clamp01(volume);
}

void VoiceMixer::SetPitch(VoiceId id, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->settings.pitch = ClampPitch(pitch);
}

void VoiceMixer::SetGroupGain(int group, float gain) {
    std::lock_guard lock(mutex_);
    if (group < 0 || group >= groupCount()) return;
    // There is no upper limit, so a group may amplify; negative or non-finite gains become
    // silence.
    groupGains_[static_cast<size_t>(group)] = std::isfinite(gain) ? std::max(gain, 0.0f) : 0.0f;
}

float VoiceMixer::groupGain(int group) const {
    std::lock_guard lock(mutex_);
    if (group < 0 || group >= groupCount()) return 0.0f;
    return groupGains_[static_cast<size_t>(group)];
}

int VoiceMixer::playingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const Voice& v) { return v.state == State::Playing; }));
}

void VoiceMixer::SetOutputRate(int sampleRate) {
    std::lock_guard lock(mutex_);
    // The rate must stay above zero, since MixChunk divides by it.
    outputRate_ = sampleRate > 0 ? sampleRate : 44100;
    // The share of the remaining gap closed with each sample: after 4 ms about 63 percent is gone.
    // A voice stopped at gain 1 needs about 37 ms to fall below kReleasedGain.
    smoothing_ = 1.0f - std::exp(-1.0f / (kSmoothingSeconds * static_cast<float>(outputRate_)));
}

int VoiceMixer::outputRate() const {
    std::lock_guard lock(mutex_);
    return outputRate_;
}

// Needs a voice that still holds a clip, and may free it, so callers must check the state before
// using the voice again.
void VoiceMixer::Step(Voice& v, double frames) {
    const double n = static_cast<double>(v.clip->frameCount);
    v.position += frames;
    if (v.position < n) return;
    if (!v.settings.loop) {
        Free(v);
        return;
    }
    const double start = static_cast<double>(v.clip->loopStart);
    const double span = n - start;
    v.looped = true;
    // Carries the overshoot into the loop, however many rounds it covers: with 1000 frames, a loop
    // start of 200 and position 1010, the voice goes on at 210.
    v.position = span > 0.0 ? start + std::fmod(v.position - start, span) : start;
}

void VoiceMixer::Advance(double seconds) {
    // Written this way round so that NaN is refused too.
    if (!(seconds > 0.0)) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        // Without output there is nothing to fade, so a stopped voice is freed at once.
        if (v.state == State::Releasing) Free(v);
        if (v.state != State::Playing) continue;
        // Half a second at pitch 2 moves a 44100 Hz clip on by 44100 frames.
        Step(v, seconds * v.settings.pitch * v.clip->sampleRate);
    }
}

void VoiceMixer::MixChunk(float* mono, int frames) {
    std::fill(mono, mono + frames, 0.0f);
    for (Voice& v : voices_) {
        if (v.state == State::Free) continue;
        const std::vector<float>& f = v.clip->frames;
        const int64_t n = static_cast<int64_t>(f.size());
        // Clip frames per output sample: a 22050 Hz clip at pitch 1 and a 44100 Hz output gives
        // 0.5, so every second sample falls between two frames and is interpolated.
        const double step = static_cast<double>(v.settings.pitch) * v.clip->sampleRate / outputRate_;
        if (n != v.clip->frameCount) {  // a timing-only stand-in: silent, but it moves on
            if (v.state == State::Releasing) Free(v);
            else Step(v, step * frames);
            continue;
        }
        // Once per chunk is enough, as the lock keeps volumes and group gains from changing
        // meanwhile.
        const float target = TargetGain(v);
        const std::vector<float>& first = v.clip->firstPass;
        const int64_t firstCount = static_cast<int64_t>(first.size());
        for (int i = 0; i < frames; ++i) {
            v.gain += (target - v.gain) * smoothing_;
            if (std::fabs(target - v.gain) < 1e-6f) v.gain = target;  // land exactly, so -80 dB is silence
            const int64_t i0 = static_cast<int64_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i0));
            const bool fresh = !v.looped && i0 + 1 < firstCount;
            float s0, s1;
            if (fresh) {
                s0 = first[static_cast<size_t>(i0)];
                s1 = first[static_cast<size_t>(i0 + 1)];
            } else {
                // At the last frame of the first pass, s0 still comes from firstPass while s1
                // already comes from frames.
                s0 = !v.looped && i0 < firstCount ? first[static_cast<size_t>(i0)] : f[static_cast<size_t>(i0)];
                if (i0 + 1 < n) s1 = f[static_cast<size_t>(i0 + 1)];
                else s1 = v.settings.loop ? f[static_cast<size_t>(v.clip->loopStart)] : 0.0f;
            }
            mono[i] += (s0 + (s1 - s0) * frac) * v.gain;
            Step(v, step);
            // Step may have dropped the clip that f and first refer to, so the loop has to end
            // here.
            if (v.state == State::Free) break;
            if (v.state == State::Releasing && v.gain < kReleasedGain) {
                Free(v);
                break;
            }
        }
    }
}

// out must have room for frames * channels samples; with unusable arguments it is left untouched.
void VoiceMixer::Mix(float* out, int frames, int channels) {
    if (out == nullptr || frames <= 0 || channels <= 0) return;
    std::lock_guard lock(mutex_);
    while (frames > 0) {
        // Long requests are split to fit scratch_: 1200 frames become 512, 512 and 176.
        const int chunk = std::min(frames, kChunkFrames);
        MixChunk(scratch_.data(), chunk);
        for (int i = 0; i < chunk; ++i) {
            // The clip curve works on the sum of the voices, so a quiet mix passes unchanged.
            const float s = SoftClip(scratch_[static_cast<size_t>(i)]);
            for (int c = 0; c < channels; ++c) *out++ = s;
        }
        frames -= chunk;
    }
}

}  // namespace engine
