#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ReadContext.h"

namespace engine {

class AssetDatabase;
class Component;
class GameObject;
class Scene;
class Transform;
class TypeDescription;
class TypeRegistry;

// Builds object trees from template and scene files into a scene, in two passes: first every
// object and component (so that any path, and any template, can be referred to), then, once
// every tree of the content is built, the components' fields.
//
// An object node may `extends` a template: its tree starts as that template's (read from the
// template's own file, and the files it extends) and the node's members override it:
//   - name, layer, active and each transform member replace the template's;
//   - the k-th component of a type overrides the k-th component of that type (field by field:
//     a field given replaces the template's value whole, lists included); others are added;
//   - the k-th child of a name overrides the k-th child of that name (by the same rules,
//     recursively); others are added.
// Paths in a template's own file stay relative to that template's root wherever it is used.
class TreeBuilder {
public:
    struct Source {
        const json::Value* root;
        const std::string* file;
    };
    using FindSource = std::function<std::optional<Source>(std::string_view id)>;

    static constexpr int kMaxObjects = 20000;  // per template or scene, against runaway nesting

    TreeBuilder(const TypeRegistry& types, const AssetDatabase& db, ContentProblems& problems, Scene& scene,
                FindSource findTemplate);
    ~TreeBuilder();

    // The objects and components of a template file (its fields come with ApplyFields).
    GameObject* BuildTemplate(const std::string& id, const json::Value& root, const std::string& file);
    // The root objects of a scene file.
    std::vector<GameObject*> BuildScene(const json::Value& root, const std::string& file);

    // Reads the fields of the components built so far (those of one build per call).
    void ApplyNextFields();

private:
    struct Layer;
    struct Pending;
    GameObject* BuildObject(const std::vector<Layer>& layers, Transform* parent,
                            const std::vector<ObjectScope*>& selfScopes, int& budget);
    std::vector<Layer> Expand(const json::Value& node, const std::string* file, std::string path, ObjectScope* scope,
                              const std::vector<std::string>& chain, std::vector<ObjectScope*>& selfScopes);
    std::string ChildName(const json::Value& node, int depth) const;
    void ApplyLayerProperties(const Layer& layer, GameObject* go);
    ReadContext Context(const std::string& file);

    const TypeRegistry& types_;
    const AssetDatabase& db_;
    ContentProblems& problems_;
    Scene& scene_;
    FindSource findTemplate_;
    std::deque<ObjectScope> scopes_;
    std::deque<std::vector<GameObject*>> sceneRoots_;
    std::vector<std::vector<Pending>> pending_;
    size_t nextPending_ = 0;
};

}  // namespace engine
