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
#include "game/factory/FloatingText.h"
#include "game/factory/Gravestone.h"
#include "game/factory/ObjectFactory.h"
#include "game/factory/VFX.h"
#include "game/factory/VFXLifetime.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStats.h"
#include "game/flow/SFX.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/Utilities.h"
#include "game/necromancer/Player.h"
#include "game/persistence/SaveLoadSystem.h"
#include "game/progression/SO_MinionUpgrade.h"
#include "game/ui/UI_SpeedyGhost.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"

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
    RegisterAudioKind(types, "SoundEffect", &engine::LoadSoundEffectClip);
    RegisterAudioKind(types, "MusicTrack", &engine::LoadMusicTrackClip);

    // Game flow, factory and effects, progression, save file.
    types.Register<GameManager>();
    types.Register<GameStats>();
    types.Register<Utilities>();
    types.Register<SFX>();
    types.Register<SceneLoader>();
    types.Register<ObjectFactory>();
    types.Register<VFX>();
    types.Register<VFXLifetime>();
    types.Register<Gravestone>();
    types.Register<FloatingText>();
    types.Register<Player>();
    types.Register<SaveLoadSystem>();
    types.Register<UI_SpeedyGhost>();
    types.Register<SO_MinionUpgrade>();

    // Units.
    types.Register<SO_Unit>();
    types.Register<Unit>();
}

}  // namespace game
