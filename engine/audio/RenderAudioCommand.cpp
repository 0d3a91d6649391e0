/*
 * Loads one sound or tune, lays its samples out as they would be heard and writes them to a WAV
 * file. The steps run in order and the first failure ends the command with exit code 1 and a
 * message on err; the summary goes to out only after the file is written.
 */
#include "engine/audio/RenderAudioCommand.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/WavFile.h"

namespace engine {

int RenderAudioCommand(const std::string& contentDir, const std::string& id, const std::string& outPath,
                       std::ostream& out, std::ostream& err) {
    AudioLibrary library;
    std::vector<std::string> errors;
    if (!library.LoadOne(contentDir, id, errors)) {
        std::error_code ec;
        // The id is checked before it becomes part of a path, and the error_code overload reports
        // a failed lookup as "not there" instead of throwing.
        const bool exists = IsAudioId(id) && std::filesystem::exists(std::filesystem::path(contentDir) / (id + ".json"), ec);
        if (!exists) {
            err << "render-audio: unknown audio id \"" << id << "\"; ids are sounds/NAME or music/NAME, files under "
                << contentDir << "/sounds and " << contentDir << "/music\n";
        } else {
            err << "render-audio: " << id << " could not be loaded:\n";
        }
        if (exists) {
            for (const std::string& e : errors) err << "  " << e << "\n";
        }
        return 1;
    }
    const AudioClip& clip = *library.Find(id);
    const auto& data = clip.data();
    // What a player hears: the first pass, then (for a tune made to loop) the loop once more.
    std::vector<float> samples = data->frames;
    // Overwrites the start of the copy, so firstPass must not be longer than frames.
    std::copy(data->firstPass.begin(), data->firstPass.end(), samples.begin());
    const bool loops = clip.loopable() && data->loopStart < static_cast<int64_t>(samples.size());
    // The source is the clip's own frames, not samples, which may reallocate while it grows. With
    // 100 frames and loopStart 40 the file gets 160 frames, the last 60 from the loop.
    if (loops) samples.insert(samples.end(), data->frames.begin() + data->loopStart, data->frames.end());
    std::string writeError;
    if (!WriteWavFile(outPath, samples, clip.frequency(), &writeError)) {
        err << "render-audio: cannot write " << outPath << ": " << writeError << "\n";
        return 1;
    }
    char length[32];
    std::snprintf(length, sizeof length, "%.2f", clip.length());
    out << "Wrote " << id << " (" << length << " s at " << clip.frequency() << " Hz"
        << (loops ? ", loop written twice" : "") << ") to " << outPath << "\n";
    return 0;
}

}  // namespace engine
