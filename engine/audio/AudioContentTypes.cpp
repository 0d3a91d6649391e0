/*
 * Connects the audio file loaders and the AudioSource component to the content system. An asset
 * read calls the loader chosen at registration, which gathers its problems as plain strings; these
 * are then split and passed to the ReadContext before the clip is returned.
 */
#include "engine/audio/AudioContentTypes.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicTrack.h"
#include "engine/audio/SoundEffect.h"
#include "engine/content/ReadContext.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

namespace {

using ClipLoader = std::unique_ptr<AudioClip> (*)(const json::Value&, const std::string&, std::vector<std::string>&,
                                                 int);

// The audio loaders report "$.path: message"; the content problems want the path apart.
void ReportAudioProblems(ReadContext& ctx, const json::Value& root, const std::vector<std::string>& errors) {
    // Splits at the first ": " after a leading "$", so "$.volume: expected a number" becomes path
    // "$.volume" and message "expected a number". Text of another shape is reported whole against
    // the root.
    for (const std::string& e : errors) {
        size_t split = e.rfind("$", 0) == 0 ? e.find(": ") : std::string::npos;
        if (split == std::string::npos) ctx.Error(root, "$", e);
        else ctx.Error(root, e.substr(0, split), e.substr(split + 2));
    }
}

// The loader is a plain function pointer captured by value, so the registered callback depends on
// nothing local to this call.
void RegisterAudioKind(TypeRegistry& types, const char* typeName, ClipLoader load) {
    types.RegisterAssetKind<AudioClip>(typeName,
                                       [load](const std::string& id, const json::Value& root, ReadContext& ctx) {
                                           std::vector<std::string> errors;
                                           // The asset id is handed over as the clip's name.
                                           std::unique_ptr<AudioClip> clip = load(root, id, errors, 44100);
                                           ReportAudioProblems(ctx, root, errors);
                                           return clip;
                                       });
}

}  // namespace

void RegisterAudioContentTypes(TypeRegistry& types) {
    RegisterAudioKind(types, "SoundEffect", &LoadSoundEffectClip);
    RegisterAudioKind(types, "MusicTrack", &LoadMusicTrackClip);
    types.Register<AudioSource>();
}

}  // namespace engine
