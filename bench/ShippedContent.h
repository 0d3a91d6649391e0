#pragma once

#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "game/ContentTypes.h"

#ifndef WIGHTMOOR_SOURCE_DIR
#define WIGHTMOOR_SOURCE_DIR "."
#endif

namespace bench {

// The shipped content, loaded once for the whole benchmark program and kept to its end.
inline const engine::AssetDatabase& ShippedContent() {
    static engine::TypeRegistry types;
    static engine::AssetDatabase* db = [] {
        game::RegisterContentTypes(types);
        auto* d = new engine::AssetDatabase(types);
        d->Load(std::string(WIGHTMOOR_SOURCE_DIR) + "/content");
        return d;
    }();
    return *db;
}

}  // namespace bench
