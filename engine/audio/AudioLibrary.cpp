/*
 * Loads sound and music files into clips kept by id, and has them rendered ahead of use. Load
 * walks the content folders and passes each id to LoadOne, which checks it, reads and parses the
 * file, and hands the JSON to Add. Add stores what LoadAudioClip makes. The worker holds bare
 * pointers to the stored clips, so replacing a clip, starting another worker and destroying the
 * library all wait for it first.
 */
#include "engine/audio/AudioLibrary.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/MusicTrack.h"
#include "engine/audio/SoundEffect.h"
#include "engine/io/File.h"

namespace engine {

namespace fs = std::filesystem;

std::unique_ptr<AudioClip> LoadAudioClip(const json::Value& value, const std::string& name,
                                         std::vector<std::string>& errors, int sampleRate) {
    const json::Value* type = value.Find("type");
    // A type that is missing or not a string becomes an empty view, so it ends in the same error
    // as an unknown type.
    std::string_view t = type != nullptr && type->isString() ? std::string_view(type->asString()) : "";
    if (t == "SoundEffect") return LoadSoundEffectClip(value, name, errors, sampleRate);
    if (t == "MusicTrack") return LoadMusicTrackClip(value, name, errors, sampleRate);
    errors.push_back("$.type: expected \"SoundEffect\" or \"MusicTrack\"");
    return nullptr;
}

bool IsAudioId(std::string_view id) {
    if (!(id.starts_with("sounds/") || id.starts_with("music/"))) return false;
    if (id.find('\\') != std::string_view::npos || id.find(':') != std::string_view::npos) return false;
    size_t begin = 0;
    // The bound is <= so that a trailing slash is caught: in "sounds/" the second round starts at
    // 7, the size, and finds an empty part.
    while (begin <= id.size()) {
        size_t end = id.find('/', begin);
        if (end == std::string_view::npos) end = id.size();
        std::string_view part = id.substr(begin, end - begin);
        if (part.empty() || part == "." || part == "..") return false;
        begin = end + 1;
    }
    return true;
}

// When loading fails, a clip already stored under the id stays. On success the old clip is
// destroyed, so pointers to it obtained earlier must no longer be used.
const AudioClip* AudioLibrary::Add(const std::string& id, const json::Value& value, std::vector<std::string>& errors) {
    WaitForRendering();  // the worker may be holding the clip this replaces
    auto clip = LoadAudioClip(value, id, errors);
    if (!clip) return nullptr;
    auto& slot = clips_[id];
    slot = std::move(clip);
    return slot.get();
}

bool AudioLibrary::LoadOne(const std::string& contentDir, const std::string& id, std::vector<std::string>& errors) {
    // Checked before the path is built, so an id with ".." parts never reaches the file system.
    if (!IsAudioId(id)) {
        errors.push_back("\"" + id + "\" is not a sound or music id (write sounds/NAME or music/NAME)");
        return false;
    }
    const std::string file = (fs::path(contentDir) / (id + ".json")).string();
    std::string readError;
    auto text = io::ReadTextFile(file, &readError);
    if (!text) {
        errors.push_back(file + ": " + readError);
        return false;
    }
    json::ParseError parseError;
    auto value = json::Parse(*text, &parseError);
    if (!value) {
        errors.push_back(file + ": " + parseError.ToString());
        return false;
    }
    // Collected apart from errors so that the file name can be put before each one.
    std::vector<std::string> problems;
    const AudioClip* clip = Add(id, *value, problems);
    for (const std::string& p : problems) errors.push_back(file + ": " + p);
    return clip != nullptr;
}

bool AudioLibrary::Load(const std::string& contentDir, std::vector<std::string>& errors) {
    bool ok = true;
    for (const char* folder : {"sounds", "music"}) {
        const fs::path root = fs::path(contentDir) / folder;
        std::error_code ec;
        // A folder that isn't there is skipped and doesn't count as a problem.
        if (!fs::is_directory(root, ec)) continue;
        std::vector<std::string> ids;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".json") continue;
            // Turns a path into an id with forward slashes on every platform:
            // <contentDir>/sounds/ui/click.json becomes "sounds/ui/click".
            fs::path rel = fs::relative(it->path(), contentDir, ec);
            rel.replace_extension();
            ids.push_back(rel.generic_string());
        }
        if (ec) {
            errors.push_back(root.string() + ": " + ec.message());
            ok = false;
        }
        // Directory order is unspecified; sorting keeps load order and messages the same from run
        // to run.
        std::sort(ids.begin(), ids.end());
        // LoadOne stands left of && so that it still runs after an earlier file has failed.
        for (const std::string& id : ids) ok = LoadOne(contentDir, id, errors) && ok;
    }
    return ok;
}

AudioLibrary::~AudioLibrary() { WaitForRendering(); }

void AudioLibrary::WaitForRendering() {
    // get() leaves the future invalid, so a further call returns at once. It also rethrows an
    // exception that ended the worker.
    if (worker_.valid()) worker_.get();
}

// Unknown ids in first are skipped. The remaining clips follow in id order, and clips already
// rendered are dropped by RenderClipsInBackground.
void AudioLibrary::RenderInBackground(const std::vector<std::string>& first) {
    WaitForRendering();
    std::vector<const AudioClip*> order;
    for (const std::string& id : first) {
        if (const AudioClip* c = Find(id)) order.push_back(c);
    }
    for (const auto& [id, clip] : clips_) {
        if (std::find(order.begin(), order.end(), clip.get()) == order.end()) order.push_back(clip.get());
    }
    worker_ = RenderClipsInBackground(std::move(order));
}

// The map's transparent comparison allows a lookup by string_view without building a string.
const AudioClip* AudioLibrary::Find(std::string_view id) const {
    auto it = clips_.find(id);
    return it == clips_.end() ? nullptr : it->second.get();
}

std::vector<std::string> AudioLibrary::ids() const {
    std::vector<std::string> out;
    for (const auto& [id, clip] : clips_) out.push_back(id);
    return out;
}

}  // namespace engine
