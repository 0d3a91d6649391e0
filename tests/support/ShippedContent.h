#pragma once

#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "game/ContentTypes.h"

namespace testsupport {

// The game's own content folder, loaded once per test program as the game loads it (every
// type registered). It stays loaded until the program ends.
inline const engine::AssetDatabase& ShippedContent() {
    static engine::TypeRegistry types;
    static const engine::AssetDatabase* db = [] {
        game::RegisterContentTypes(types);
        auto* d = new engine::AssetDatabase(types);
        d->Load(std::string(WIGHTMOOR_SOURCE_DIR) + "/content");
        return d;
    }();
    return *db;
}

}  // namespace testsupport
