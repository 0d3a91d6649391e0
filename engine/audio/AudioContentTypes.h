#pragma once

namespace engine {

class TypeRegistry;

// Makes the audio module known to content: AudioSource, and the "SoundEffect" and "MusicTrack"
// files, which load to AudioClips (rendered at 44100 Hz; problems reported at their JSON path).
void RegisterAudioContentTypes(TypeRegistry& types);

}  // namespace engine
