#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/TypeBuilder.h"

namespace engine {

class AssetDatabase;

// A kind of asset file that is not a reflected record: its "type" string, the C++ type it
// loads to and the function that loads one. See TypeRegistry::RegisterAssetKind.
struct AssetKind {
    std::string typeName;
    std::type_index cppType;
    std::string cppName;
    std::function<std::shared_ptr<const void>(const std::string& id, const json::Value& root, ReadContext& ctx)> load;
};

// A way to find assets of a C++ type by an id that names a part of another asset (a frame of
// a sprite sheet: "units/zombie#2").
struct AssetLookup {
    std::type_index cppType;
    std::function<const void*(const AssetDatabase& db, std::string_view id)> find;
    std::function<std::string(const void* asset)> idOf;
};

// What content can hold: the described types by name (components, data assets and records)
// and the other kinds of asset files by their "type". Filled once at start-up (engine modules
// and the game each register theirs), then handed to the AssetDatabase.
//
//   engine::TypeRegistry types;           // knows "Sprite" files already
//   types.Register<game::SO_Unit>();
//   types.Register<game::Unit>();
//   types.RegisterAssetKind<AudioClip>("SoundEffect", &LoadSoundEffect);
class TypeRegistry {
public:
    TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // Makes a described type known by its class name (without namespaces). For a component it
    // also points the engine's TypeInfo at the description, so clones remap their references.
    // False when another type has that name already (the first one stays).
    template <class T>
    bool Register();

    const TypeDescription* Find(std::string_view name) const;
    const std::vector<const TypeDescription*>& types() const { return ordered_; }

    // Files whose "type" is typeName are loaded by `load`, which returns the asset (or null
    // after reporting through ctx why it could not). The database owns the result for the whole
    // run; `db.Get<T>(id)` finds it. The loader checks the members it reads (ctx.CheckMembers)
    // so that nothing in the file goes unnoticed. False when the type name is taken.
    template <class T>
    bool RegisterAssetKind(std::string typeName,
                           std::function<std::unique_ptr<T>(const std::string& id, const json::Value& root,
                                                            ReadContext& ctx)>
                               load);
    // Ids that name a part of another asset (see AssetLookup); tried when no asset of T has
    // the id itself. `idOf` names such a part again (for writing it back).
    template <class T>
    void RegisterAssetLookup(std::function<const T*(const AssetDatabase& db, std::string_view id)> find,
                             std::function<std::string(const T& asset)> idOf);

    const AssetKind* FindAssetKind(std::string_view typeName) const;
    const std::vector<AssetLookup>& lookups() const { return lookups_; }

    // File types the database itself handles.
    static bool IsBuiltInFileType(std::string_view typeName);

private:
    bool Add(const TypeDescription& d);
    bool AddKind(AssetKind kind);

    std::unordered_map<std::string, const TypeDescription*> byName_;
    std::vector<const TypeDescription*> ordered_;
    std::vector<AssetKind> kinds_;
    std::vector<AssetLookup> lookups_;
};

template <class T>
bool TypeRegistry::Register() {
    const TypeDescription& d = TypeDescription::Of<T>();
    if (!Add(d)) return false;
    if constexpr (std::is_base_of_v<Component, T>) {
        TypeInfo& info = TypeInfo::Of<T>();
        info.reflection = &d;
        info.name = d.name();
        if (d.HasObjectRefs()) info.remap = &detail::RemapComponentFields<T>;
    }
    return true;
}

template <class T>
bool TypeRegistry::RegisterAssetKind(
    std::string typeName,
    std::function<std::unique_ptr<T>(const std::string& id, const json::Value& root, ReadContext& ctx)> load) {
    AssetKind kind{std::move(typeName), typeid(T), detail::TypeName<T>(),
                   [load = std::move(load)](const std::string& id, const json::Value& root,
                                            ReadContext& ctx) -> std::shared_ptr<const void> {
                       std::unique_ptr<T> asset = load(id, root, ctx);
                       return std::shared_ptr<const T>(std::move(asset));
                   }};
    return AddKind(std::move(kind));
}

template <class T>
void TypeRegistry::RegisterAssetLookup(std::function<const T*(const AssetDatabase& db, std::string_view id)> find,
                                       std::function<std::string(const T& asset)> idOf) {
    lookups_.push_back({typeid(T),
                        [find = std::move(find)](const AssetDatabase& db, std::string_view id) -> const void* {
                            return find(db, id);
                        },
                        [idOf = std::move(idOf)](const void* asset) {
                            return idOf ? idOf(*static_cast<const T*>(asset)) : std::string();
                        }});
}

}  // namespace engine
