#pragma once

#include "engine/content/Describe.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioMixer;

// Plays a clip on one of the world mixer's voices. Set the fields, then Play(); changes of
// volume and pitch while playing reach the voice at the end of the frame (LateUpdate), so a
// fade written as a routine just lowers `volume`. Sounds run on real time: they keep playing
// while the game is paused. Switching the source off (or destroying it) stops its sound.
// Clips are not owned: keep them alive (the AudioLibrary does) while a source names them.
class AudioSource : public Behaviour {
public:
    static void Describe(engine::TypeBuilder<AudioSource>& t);

    const AudioClip* clip = nullptr;
    float volume = 1.0f;   // 0..1
    float pitch = 1.0f;    // 0..3; 1.2 plays higher and 1/1.2 as long
    int priority = 128;    // 0 most important .. 256 least (see VoiceMixer::Play)
    bool loop = false;
    bool playOnAwake = false;  // play each time the source is switched on
    AudioGroup group = AudioGroup::SFX;

    AudioSource() = default;
    AudioSource(const AudioSource& o);
    AudioSource& operator=(const AudioSource& o);

    // (Re)starts the clip from its beginning. With no clip, or when every voice holds a more
    // important sound, nothing plays (isPlaying() stays false).
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip while playing (clip time, unaffected by pitch); 0 otherwise.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    AudioMixer* Mixer() const;

    VoiceId voice_;
    float sentVolume_ = 1.0f;
    float sentPitch_ = 1.0f;
};

}  // namespace engine
