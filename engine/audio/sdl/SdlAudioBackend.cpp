/*
 * Connects the voice mixer to SDL's default output device. Open starts SDL audio, opens a float
 * device, records the rate and channel count it was granted, and only then unpauses it. From there
 * SDL's thread calls Pull, which has the voices fill each buffer. UseSdlAudio tries this for a
 * world and passes the mixer a null backend when it fails.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(VoiceMixer& voices, std::string* error) {
    auto fail = [&](std::string why) {
        if (error != nullptr) *error = std::move(why);
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("no audio driver: ") + SDL_GetError());
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver == nullptr || std::strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("the \"dummy\" audio driver has no sound device");
    }

    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(voices));
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms: short enough for hits to feel immediate
    want.callback = [](void* self, Uint8* stream, int bytes) { Pull(self, stream, bytes); };
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    // Rate and channels may differ from the request, but the format may not: SDL converts if need
    // be, so Pull can treat the buffer as floats.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        // The reason is copied before the quit can change SDL's error text. device_ is still 0, so
        // the destructor will not quit the subsystem a second time.
        std::string why = std::string("cannot open the sound device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    backend->device_ = device;
    backend->sampleRate_ = have.freq;
    backend->channels_ = have.channels;
    backend->name_ = std::string("sdl:") + driver;
    // The device opens paused, so rate and channel count are set before Pull first runs.
    voices.SetOutputRate(have.freq);
    SDL_PauseAudioDevice(device, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for the sound thread to leave Pull
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioBackend::Pull(void* self, uint8_t* stream, int bytes) {
    auto* b = static_cast<SdlAudioBackend*>(self);
    // With 2 channels, 8192 bytes / (4 * 2) = 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * static_cast<size_t>(b->channels_));
    b->voices_.Mix(reinterpret_cast<float*>(stream), frames, b->channels_);
}

bool UseSdlAudio(World& world) {
    AudioMixer& mixer = world.GetSystem<AudioMixer>();
    std::string why;
    auto backend = SdlAudioBackend::Open(mixer.voices(), &why);
    if (!backend) {
        world.log().Info("Audio: " + why + "; playing without sound");
        mixer.SetBackend(nullptr);
        return false;
    }
    world.log().Info(std::string("Audio: playing on ") + backend->name() + " at " +
                     std::to_string(backend->sampleRate()) + " Hz");
    mixer.SetBackend(std::move(backend));
    return true;
}

}  // namespace engine
