#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/ContentProblems.h"
#include "engine/content/DataAsset.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Scene.h"

namespace engine {

class TreeBuilder;
class TypeRegistry;

// One content file handed over in memory: its path under the content folder ("units/zombie.json")
// and its text.
struct ContentFile {
    std::string path;
    std::string text;
};

// Everything in a content folder, loaded once at start-up and kept for the whole run:
//   - data assets (a file whose "type" is a registered DataAsset type), as `const SO_X*`;
//   - templates ("type": "Template"), each built once as a prototype object tree in a dormant
//     scene, ready to be cloned with Scene::Instantiate;
//   - scenes ("type": "Scene"), built the same way and cloned whole by InstantiateScene;
//   - the project settings ("type": "ProjectSettings"), at most one file;
//   - assets of the kinds registered with the TypeRegistry ("Sprite", and what modules add).
// An asset's id is its path under the folder without ".json". Every reference is resolved and
// every value checked while loading (numbers against their fields' ranges too); each problem is
// recorded with its file and JSON path, the broken value is left at its default, and loading
// goes on. Text that is not valid UTF-8 is reported (and kept as it is), and so is a folder
// without content files. Files not ending in ".json", and
// names starting with '.', are not content.
//
// Loading can run at once (Load) or a step at a time for a loading page:
//   db.BeginLoad(folder); while (!db.LoadStep(32)) ShowProgress(db.progress());
class AssetDatabase {
public:
    // The registry must outlive the database.
    explicit AssetDatabase(const TypeRegistry& types);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // Loads a whole content folder (or in-memory files); true when there was no problem.
    bool Load(const std::string& folder);
    bool LoadFiles(std::vector<ContentFile> files);

    // The same, step by step. A database loads once: a second Begin is refused.
    void BeginLoad(const std::string& folder);
    void BeginLoadFiles(std::vector<ContentFile> files);
    // Does up to `budget` files' worth of work; true once everything is loaded.
    bool LoadStep(int budget = 32);
    // 0 before the start, 1 when loaded; grows with every step.
    float progress() const;
    bool loaded() const;

    const ContentProblems& problems() const { return problems_; }

    // A data asset, a template's prototype (T = GameObject) or a loaded asset of type T (a
    // SpriteSheet, a Sprite, a clip...); null when the id names no such thing.
    template <class T>
    const T* Get(std::string_view id) const;
    const DataAsset* FindDataAsset(std::string_view id) const;
    // A template's prototype root, or the first T on it.
    const GameObject* FindTemplate(std::string_view id) const;
    template <class T>
    const T* FindTemplate(std::string_view id) const;
    const void* FindAsset(std::type_index type, std::string_view id) const;

    // Clones a scene's objects into a (live) scene, with references between them pointed at
    // the clones; they wake in file order once all are built. Empty for an unknown id.
    std::vector<GameObject*> InstantiateScene(std::string_view id, Scene& scene) const;
    bool HasScene(std::string_view id) const;

    const ProjectSettings& settings() const { return settings_; }
    const Layers& layers() const { return settings_.layers; }
    const TypeRegistry& types() const { return types_; }
    // The dormant scene holding every prototype.
    const Scene& prototypes() const { return prototypes_; }

    // Every id, sorted.
    std::vector<std::string> ids() const;
    // What an id names, for messages: "a template", "a SO_Unit", "a Sprite"; empty for nothing.
    std::string KindOf(std::string_view id) const;
    // The id of a loaded asset, data asset or prototype root (T tells which lookup to ask for
    // parts such as sprite frames); empty when unknown.
    std::string IdOf(const void* asset, std::type_index type) const;
    // The asset as JSON, as the reflection sees it (a debug view); null for an unknown id.
    json::Value Describe(std::string_view id) const;

private:
    struct File;
    struct Entry;
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    enum class Phase { Idle, Enumerate, Parse, Settings, CreateData, LoadAssets, Structure, Fields, Done };

    void Begin();
    void StepFile(File& f);
    void Parse(File& f);
    void ReportInvalidUtf8(const std::string& file, const json::Value& v, const std::string& path);
    void CreateData(File& f);
    void LoadAsset(File& f);
    void BuildStructure(File& f);
    void ReadDataFields(File& f);
    const Entry* FindEntry(std::string_view id) const;
    void Problem(const std::string& file, const json::Value* at, std::string path, std::string message);

    const TypeRegistry& types_;
    ContentProblems problems_;
    ProjectSettings settings_;
    Scene prototypes_{nullptr, "templates"};
    std::string folder_;
    std::vector<File> files_;
    std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> entries_;
    std::unordered_map<const void*, std::string> idOf_;
    std::vector<std::unique_ptr<DataAsset>> dataAssets_;
    std::unique_ptr<TreeBuilder> builder_;
    Phase phase_ = Phase::Idle;
    size_t cursor_ = 0;
    size_t unitsDone_ = 0;
    size_t unitsTotal_ = 1;
    bool settingsSeen_ = false;
};

template <class T>
const T* AssetDatabase::Get(std::string_view id) const {
    if constexpr (std::is_base_of_v<DataAsset, T>) {
        return dynamic_cast<const T*>(FindDataAsset(id));
    } else if constexpr (std::is_same_v<T, GameObject>) {
        return FindTemplate(id);
    } else {
        return static_cast<const T*>(FindAsset(typeid(T), id));
    }
}

template <class T>
const T* AssetDatabase::FindTemplate(std::string_view id) const {
    const GameObject* root = FindTemplate(id);
    if (root == nullptr) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) return root;
    else return root->GetComponent<T>();
}

}  // namespace engine
