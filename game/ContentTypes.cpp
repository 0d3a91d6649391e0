#include "game/ContentTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicTrack.h"
#include "engine/audio/SoundEffect.h"
#include "engine/content/ReadContext.h"
#include "engine/content/TypeRegistry.h"
#include "engine/nav/AvoidanceController.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

namespace game {

namespace {

using ClipLoader = std::unique_ptr<engine::AudioClip> (*)(const engine::json::Value&, const std::string&,
                                                         std::vector<std::string>&, int);

// The audio loaders report "$.path: message"; the content problems want the path apart.
void ReportAudioProblems(engine::ReadContext& ctx, const engine::json::Value& root,
                         const std::vector<std::string>& errors) {
    for (const std::string& e : errors) {
        size_t split = e.rfind("$", 0) == 0 ? e.find(": ") : std::string::npos;
        if (split == std::string::npos) ctx.Error(root, "$", e);
        else ctx.Error(root, e.substr(0, split), e.substr(split + 2));
    }
}

void RegisterAudioKind(engine::TypeRegistry& types, const char* typeName, ClipLoader load) {
    types.RegisterAssetKind<engine::AudioClip>(
        typeName, [load](const std::string& id, const engine::json::Value& root, engine::ReadContext& ctx) {
            std::vector<std::string> errors;
            std::unique_ptr<engine::AudioClip> clip = load(root, id, errors, 44100);
            ReportAudioProblems(ctx, root, errors);
            return clip;
        });
}

}  // namespace

void RegisterContentTypes(engine::TypeRegistry& types) {
    // Pixel-art sprites ("Sprite" files) are known to every registry. Engine modules add their
    // registration calls here (colliders, renderers, widgets), then the game's types, one
    // Register<T>() per type.
    types.Register<engine::CircleCollider2D>();
    types.Register<engine::BoxCollider2D>();
    types.Register<engine::PathAgent>();
    types.Register<engine::DestinationSetter>();
    types.Register<engine::AvoidanceController>();
    RegisterAudioKind(types, "SoundEffect", &engine::LoadSoundEffectClip);
    RegisterAudioKind(types, "MusicTrack", &engine::LoadMusicTrackClip);
}

}  // namespace game
