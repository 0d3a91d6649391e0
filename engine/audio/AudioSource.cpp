/*
 * Lets a game object play a clip through the world's mixer and steer it while it sounds. Play
 * starts a voice and keeps its id, which Stop, isPlaying, time and LateUpdate use to reach it. The
 * last volume and pitch sent are remembered, so LateUpdate contacts the mixer only after a change.
 * Enabling may start the sound and disabling stops it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/content/TypeBuilder.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"

namespace engine {

// These names are how content refers to the fields and methods, so renaming one affects files that
// use it.
void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume).Range(ranges::kFraction)
        .Field("pitch", &AudioSource::pitch).Range(0, 3)
        .Field("priority", &AudioSource::priority).Range(0, 256)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("group", &AudioSource::group)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

// voice_ and the sent values are left at their defaults, so the copy starts out silent.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o), clip(o.clip), volume(o.volume), pitch(o.pitch), priority(o.priority),
      loop(o.loop), playOnAwake(o.playOnAwake), group(o.group) {}

AudioSource& AudioSource::operator=(const AudioSource& o) {
    // A clone gets the designer's settings, never the original's playing voice.
    Behaviour::operator=(o);
    // A voice this source is already playing goes on: LateUpdate sends it the new volume and
    // pitch, while the new clip, priority, loop and group wait for the next Play().
    clip = o.clip;
    volume = o.volume;
    pitch = o.pitch;
    priority = o.priority;
    loop = o.loop;
    playOnAwake = o.playOnAwake;
    group = o.group;
    return *this;
}

// Null while the source belongs to no world, which callers must check.
AudioMixer* AudioSource::Mixer() const {
    return hasWorld() ? &world().GetSystem<AudioMixer>() : nullptr;
}

void AudioSource::Play() {
    AudioMixer* mixer = Mixer();
    if (mixer == nullptr) return;
    // The old voice goes before the clip is checked, so Play() with no clip acts as a stop.
    if (voice_) mixer->voices().Stop(voice_);
    voice_ = {};
    if (clip == nullptr) return;
    // Recorded as sent because the new voice starts with these values; LateUpdate then has nothing
    // to repeat.
    sentVolume_ = volume;
    sentPitch_ = pitch;
    // May come back empty when the mixer drops the sound for priority; the other methods then
    // treat the source as silent.
    voice_ = mixer->Play(*clip, group,
                         VoiceSettings{.volume = volume, .pitch = pitch, .priority = priority, .loop = loop});
}

void AudioSource::Stop() {
    if (!voice_) return;
    if (AudioMixer* mixer = Mixer()) mixer->voices().Stop(voice_);
    voice_ = {};
}

bool AudioSource::isPlaying() const {
    if (!voice_) return false;
    AudioMixer* mixer = Mixer();
    return mixer != nullptr && mixer->voices().IsPlaying(voice_);
}

float AudioSource::time() const {
    if (!voice_) return 0.0f;
    AudioMixer* mixer = Mixer();
    return mixer == nullptr ? 0.0f : static_cast<float>(mixer->voices().Time(voice_));
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
    if (!voice_ || (volume == sentVolume_ && pitch == sentPitch_)) return;
    AudioMixer* mixer = Mixer();
    if (mixer == nullptr) return;
    if (volume != sentVolume_) mixer->voices().SetVolume(voice_, volume);
    if (pitch != sentPitch_) mixer->voices().SetPitch(voice_, pitch);
    sentVolume_ = volume;
    sentPitch_ = pitch;
}

}  // namespace engine
