#pragma once

#include <cstdint>
#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The samples of a clip as the mixer plays them: mono floats in [-1, 1] at a sample rate, and
// the frame a looping voice jumps back to when it reaches the end. Shared between the clip and
// every voice playing it, so a voice on the sound thread never outlives its samples.
struct ClipSamples {
    std::vector<float> frames;  // empty for a timing-only stand-in (see AudioClip::timing)
    // For a looping clip whose end rings on into its loop start: the first frames as heard
    // the first time through, before anything has rung over from an end. A voice plays
    // these instead of `frames` until it first loops. Never longer than `frames`.
    std::vector<float> firstPass;
    int64_t frameCount = 0;     // the length, also when there are no frames
    int sampleRate = 44100;
    int64_t loopStart = 0;
};

// What a renderer makes (see ClipSamples for the two parts).
struct RenderedAudio {
    std::vector<float> frames;
    std::vector<float> firstPass;
};

// A sound or a piece of music, by name. Its length is known up front; the samples may be made
// on first use (music is rendered lazily, since a track takes a noticeable moment to render).
// Rendering happens once, whichever thread asks first (AudioLibrary::RenderInBackground asks
// from a worker); a second asker waits for it. Everything else is read-only after loading.
class AudioClip {
public:
    using Renderer = std::function<RenderedAudio()>;

    AudioClip(std::string name, int sampleRate, std::vector<float> frames, int64_t loopStart = 0);
    // A clip whose frames come from `render` the first time they are needed. The renderer
    // must give `frameCount` frames (extra frames are cut off, missing ones are silence).
    AudioClip(std::string name, int sampleRate, int64_t frameCount, int64_t loopStart, Renderer render);

    const std::string& name() const { return name_; }
    int frequency() const { return sampleRate_; }       // samples per second
    int64_t samples() const { return frameCount_; }     // length in frames
    float length() const { return static_cast<float>(static_cast<double>(frameCount_) / sampleRate_); }
    int64_t loopStart() const { return loopStart_; }    // where a looping voice starts again
    float loopStartSeconds() const { return static_cast<float>(static_cast<double>(loopStart_) / sampleRate_); }

    // True for a clip made to loop: its end leads seamlessly into its loop start (music).
    bool loopable() const { return loopable_; }
    void SetLoopable(bool loopable) { loopable_ = loopable; }

    bool isRendered() const { return rendered_.load(std::memory_order_acquire); }
    // The samples, rendering them first if needed (or waiting for a render under way).
    const std::shared_ptr<const ClipSamples>& data() const;
    // The clip's length and loop point without its samples: enough for a backend that makes
    // no sound, so headless runs never render music. (A clip made from samples gives them too.)
    const std::shared_ptr<const ClipSamples>& timing() const { return timing_; }

private:
    std::string name_;
    int sampleRate_;
    int64_t frameCount_;
    int64_t loopStart_;
    bool loopable_ = false;
    mutable Renderer render_;  // used once, inside once_
    mutable std::once_flag once_;
    mutable std::atomic<bool> rendered_{false};
    mutable std::shared_ptr<const ClipSamples> data_;
    std::shared_ptr<const ClipSamples> timing_;
};

// Renders the clips not yet rendered one after another on one worker thread (one at a time: a
// tune's render needs several buffers of its whole length), so none stalls a frame when first
// played; a clip asked for before the worker reaches it renders at once on the asking thread.
// The clips must outlive the returned future, whose destructor waits for the worker.
std::future<void> RenderClipsInBackground(std::vector<const AudioClip*> clips);

}  // namespace engine
