#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

namespace {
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
}

AudioClip::AudioClip(std::string name, int sampleRate, int64_t frameCount, int64_t loopStart,
                     Renderer render)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      frameCount_(std::max<int64_t>(frameCount, 0)), loopStart_(ClampLoopStart(loopStart, frameCount)),
      render_(std::move(render)) {}

void AudioClip::RenderInBackground() const {
    if (data_ || pending_.valid() || !render_) return;
    pending_ = std::async(std::launch::async, std::move(render_));
    render_ = nullptr;
}

const std::shared_ptr<const ClipSamples>& AudioClip::timing() const {
    if (data_) return data_;
    if (!timing_) {
        auto t = std::make_shared<ClipSamples>();
        t->frameCount = frameCount_;
        t->sampleRate = sampleRate_;
        t->loopStart = loopStart_;
        timing_ = std::move(t);
    }
    return timing_;
}

const std::shared_ptr<const ClipSamples>& AudioClip::data() const {
    if (!data_) {
        auto data = std::make_shared<ClipSamples>();
        RenderedAudio rendered;
        if (pending_.valid()) rendered = pending_.get();
        else if (render_) rendered = render_();
        data->frames = std::move(rendered.frames);
        data->frames.resize(static_cast<size_t>(frameCount_), 0.0f);
        data->firstPass = std::move(rendered.firstPass);
        if (data->firstPass.size() > data->frames.size()) data->firstPass.resize(data->frames.size());
        data->frameCount = frameCount_;
        data->sampleRate = sampleRate_;
        data->loopStart = loopStart_;
        data_ = std::move(data);
        render_ = nullptr;  // the renderer may hold a whole score; it is not needed any more
        timing_.reset();
    }
    return data_;
}

}  // namespace engine
