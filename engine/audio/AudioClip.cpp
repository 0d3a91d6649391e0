/*
 * Holds a sound's samples and makes them available to voices as shared, read-only data. A clip is
 * built either with its samples or with a renderer that runs inside data(), at most once
 * successfully, guarded by once_. Its length and loop point are fixed at construction, so timing()
 * can answer without rendering. RenderClipsInBackground calls data() on a worker, and a caller on
 * another thread then waits on the same flag.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

namespace {
// Keeps the loop start on an existing frame: 500 in a clip of 300 frames becomes 299, and an empty
// clip gives 0.
int64_t ClampLoopStart(int64_t loopStart, int64_t frames) {
    return std::clamp<int64_t>(loopStart, 0, frames > 0 ? frames - 1 : 0);
}
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> frames, int64_t loopStart)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      frameCount_(static_cast<int64_t>(frames.size())),
      loopStart_(ClampLoopStart(loopStart, static_cast<int64_t>(frames.size()))) {
    auto data = std::make_shared<ClipSamples>();
    data->frames = std::move(frames);
    data->frameCount = frameCount_;
    data->sampleRate = sampleRate_;
    data->loopStart = loopStart_;
    data_ = std::move(data);
    timing_ = data_;
    // Spends the flag, so data() skips its render step and returns these samples rather than
    // replacing them with silence.
    std::call_once(once_, [] {});
    rendered_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, int sampleRate, int64_t frameCount, int64_t loopStart,
                     Renderer render)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      frameCount_(std::max<int64_t>(frameCount, 0)), loopStart_(ClampLoopStart(loopStart, frameCount)),
      render_(std::move(render)) {
    auto t = std::make_shared<ClipSamples>();
    t->frameCount = frameCount_;
    t->sampleRate = sampleRate_;
    t->loopStart = loopStart_;
    timing_ = std::move(t);
}

const std::shared_ptr<const ClipSamples>& AudioClip::data() const {
    std::call_once(once_, [this] {
        RenderedAudio rendered;
        if (render_) rendered = render_();
        // Reached only when the renderer returned: if it throws, call_once leaves the flag unset
        // and the next caller tries again with the renderer still in place.
        render_ = nullptr;  // the renderer may hold a whole score; it is not needed any more
        auto data = std::make_shared<ClipSamples>();
        data->frames = std::move(rendered.frames);
        // Mixers rely on the length announced at construction, so the frames are made to match
        // frameCount_ whatever the renderer gave.
        data->frames.resize(static_cast<size_t>(frameCount_), 0.0f);
        data->firstPass = std::move(rendered.firstPass);
        if (data->firstPass.size() > data->frames.size()) data->firstPass.resize(data->frames.size());
        data->frameCount = frameCount_;
        data->sampleRate = sampleRate_;
        data->loopStart = loopStart_;
        data_ = std::move(data);
        // Stored last, with release order, so a thread that sees isRendered() true also sees the
        // finished data_.
        rendered_.store(true, std::memory_order_release);
    });
    return data_;
}

std::future<void> RenderClipsInBackground(std::vector<const AudioClip*> clips) {
    std::erase_if(clips, [](const AudioClip* c) { return c == nullptr || c->isRendered(); });
    return std::async(std::launch::async, [clips = std::move(clips)] {
        for (const AudioClip* clip : clips) clip->data();
    });
}

}  // namespace engine
