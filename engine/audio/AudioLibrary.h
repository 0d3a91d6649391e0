#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/io/Json.h"

namespace engine {

// The loader for a parsed audio file: "SoundEffect" files become rendered clips, "MusicTrack"
// files clips that render on first use. Problems go to `errors` with their JSON paths;
// nothing is returned when there was any, or when the type is neither.
std::unique_ptr<AudioClip> LoadAudioClip(const json::Value& value, const std::string& name,
                                         std::vector<std::string>& errors, int sampleRate = 44100);

// Every sound and tune of the game by id: the path under content/ without ".json"
// ("sounds/hit", "music/battle"). Owns the clips for the whole run; the clip's name is its id.
class AudioLibrary {
public:
    // Loads every .json file below <contentDir>/sounds and <contentDir>/music, in name order.
    // Each problem is reported as "<file>: <JSON path>: <message>"; the files without problems
    // are loaded all the same. True when there was none.
    bool Load(const std::string& contentDir, std::vector<std::string>& errors);
    // Loads one file (by id) from the content folder. False, with messages, when it is missing
    // or wrong; an id naming a path outside sounds/ or music/ is refused.
    bool LoadOne(const std::string& contentDir, const std::string& id, std::vector<std::string>& errors);
    // Adds a clip made from parsed JSON under an id (replacing one with the same id).
    const AudioClip* Add(const std::string& id, const json::Value& value, std::vector<std::string>& errors);

    // Renders every clip not yet rendered (the music) on one worker thread, the ids in
    // `first` before the others, so no tune stalls a frame when it is first played; a tune
    // asked for before the worker reaches it renders at once on the asking thread. The game
    // calls this once after loading. Loading more waits for the worker to finish.
    void RenderInBackground(const std::vector<std::string>& first = {});
    // Waits until the worker (if any) has rendered everything.
    void WaitForRendering();

    ~AudioLibrary();

    // The clip, or nullptr for an unknown id.
    const AudioClip* Find(std::string_view id) const;
    std::vector<std::string> ids() const;
    size_t size() const { return clips_.size(); }

private:
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    std::future<void> worker_;  // declared after the clips: it is waited for before they go
};

// True for an id the library may load: "sounds/..." or "music/..." with plain path parts
// (no "..", ".", empty or absolute parts, no backslashes).
bool IsAudioId(std::string_view id);

}  // namespace engine
