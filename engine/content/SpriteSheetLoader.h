#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/content/ReadContext.h"
#include "engine/core/Sprite.h"

namespace engine {

class AssetDatabase;
class TypeRegistry;

// Loads pixel art written as text (files of type "Sprite", see content/README.md) into a
// SpriteSheet: one RGBA image with the frames side by side, a Sprite per frame and the named
// animations. Ids of single frames: "units/zombie" (the first frame), "units/zombie#2" (frame 2),
// "units/zombie#walk" (the first frame of "walk"), "units/zombie#walk/1".
class SpriteSheetLoader {
public:
    static constexpr int kMaxSize = 1024;  // pixels, per side of one frame

    // Makes "Sprite" files known, with lookups for `const Sprite*` fields.
    static void Register(TypeRegistry& types);
    static std::unique_ptr<SpriteSheet> Load(const std::string& id, const json::Value& root, ReadContext& ctx);
    static const Sprite* FindSprite(const AssetDatabase& db, std::string_view id);
};

}  // namespace engine
