/*
 * Keeps the described types by name and the kinds of asset file by type string; the first to take
 * a name holds it.
 */
#include "engine/content/TypeRegistry.h"

#include "engine/content/SpriteSheetLoader.h"

namespace engine {

TypeRegistry::TypeRegistry() { SpriteSheetLoader::Register(*this); }

bool TypeRegistry::Add(const TypeDescription& d) {
    auto [it, inserted] = byName_.emplace(d.name(), &d);
    // Registering the same description again succeeds and adds nothing to ordered_; another type
    // under that name gets false.
    if (!inserted) return it->second == &d;
    ordered_.push_back(&d);
    return true;
}

const TypeDescription* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

bool TypeRegistry::AddKind(AssetKind kind) {
    if (IsBuiltInFileType(kind.typeName) || FindAssetKind(kind.typeName) != nullptr) return false;
    kinds_.push_back(std::move(kind));
    return true;
}

const AssetKind* TypeRegistry::FindAssetKind(std::string_view typeName) const {
    for (const AssetKind& k : kinds_) {
        // The result points into kinds_, so a later AddKind may move the element and leave the
        // pointer dangling.
        if (k.typeName == typeName) return &k;
    }
    return nullptr;
}

bool TypeRegistry::IsBuiltInFileType(std::string_view typeName) {
    return typeName == "Template" || typeName == "Scene" || typeName == "ProjectSettings";
}

}  // namespace engine
