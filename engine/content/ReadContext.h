#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentProblems.h"
#include "engine/io/Json.h"

namespace engine {

class AssetDatabase;
class GameObject;

// The objects that references by path can reach while a template or a scene is read. In a
// template, "." is its root and "Body/HealthBar" a descendant of the root; in a scene, the
// first name of a path is a root object of the scene ("Canvas/HUD/Score").
class ObjectScope {
public:
    static ObjectScope Template(GameObject* root);
    static ObjectScope Scene(const std::vector<GameObject*>* roots);

    // The object at the path, or nullptr.
    GameObject* Find(std::string_view path) const;
    // "template" or "scene", for messages.
    const char* what() const { return root_ != nullptr || roots_ == nullptr ? "template" : "scene"; }
    GameObject* root() const { return root_; }
    const std::vector<GameObject*>* roots() const { return roots_; }
    void SetRoot(GameObject* root) { root_ = root; }

private:
    GameObject* root_ = nullptr;
    const std::vector<GameObject*>* roots_ = nullptr;
};

// Everything a reader of one content file needs besides the JSON: where to report problems,
// the database to resolve asset ids in, and the objects that paths can reach (none in a data
// asset). Asset loaders registered with the TypeRegistry get one too.
class ReadContext {
public:
    ReadContext(const AssetDatabase& db, ContentProblems& problems, std::string file);

    const AssetDatabase& db() const { return db_; }
    const std::string& file() const { return file_; }

    // Records a problem with the value at the path.
    void Error(const json::Value& at, const std::string& path, std::string message);
    int errorCount() const { return errors_; }

    // Reports every member of the object that is not allowed and every member given twice;
    // false (and a problem) when the value is not an object at all.
    bool CheckMembers(const json::Value& object, const std::string& path,
                      std::initializer_list<std::string_view> allowed);
    // Reports members given twice; false (and a problem) when the value is not an object.
    bool CheckObject(const json::Value& object, const std::string& path);

    const ObjectScope* scope() const { return scope_; }
    void SetScope(const ObjectScope* scope) { scope_ = scope; }

private:
    const AssetDatabase& db_;
    ContentProblems& problems_;
    std::string file_;
    const ObjectScope* scope_ = nullptr;
    int errors_ = 0;
};

// "expected a number, found a string": the standard message for a value of the wrong kind.
std::string ExpectedFound(std::string_view expected, const json::Value& found);
// Text as a JSON string, for messages: "Ghoul" with its quotes (and escapes).
std::string Quoted(std::string_view text);
// "a SO_Unit", "an Element".
std::string WithArticle(const std::string& name);

}  // namespace engine
