/*
 * Collects the problems found while one content file is read and resolves the object paths written
 * in it. A failed check is recorded with file, JSON path, line and column instead of stopping the
 * read, so one pass can report many problems. CheckMembers builds on CheckObject, and both return
 * false only for a value that is no object, so callers can still use what is good in a faulty one.
 * The free functions at the end word the messages.
 */
#include "engine/content/ReadContext.h"

#include <algorithm>
#include <unordered_set>

#include "engine/content/JsonPath.h"
#include "engine/core/GameObject.h"

namespace engine {

ObjectScope ObjectScope::Template(GameObject* root) {
    ObjectScope s;
    s.root_ = root;
    return s;
}

ObjectScope ObjectScope::Scene(const std::vector<GameObject*>* roots) {
    ObjectScope s;
    s.roots_ = roots;
    return s;
}

// In a scene, "Canvas/HUD/Score" picks the root "Canvas" and leaves "HUD/Score" to
// Transform::Find. The first root with the name decides, even when the rest is not found below it.
// An empty path, a trailing slash or a template scope whose root is not set yet gives nullptr.
GameObject* ObjectScope::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (root_ != nullptr) {
        if (path == ".") return root_;
        Transform* t = root_->transform()->Find(path);
        return t != nullptr && !path.ends_with('/') ? t->gameObject() : nullptr;
    }
    if (roots_ == nullptr) return nullptr;
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* go : *roots_) {
        if (go->name() != first) continue;
        if (slash == std::string_view::npos) return go;
        std::string_view rest = path.substr(slash + 1);
        if (rest.empty()) return nullptr;
        Transform* t = go->transform()->Find(rest);
        return t != nullptr && !rest.ends_with('/') ? t->gameObject() : nullptr;
    }
    return nullptr;
}

ReadContext::ReadContext(const AssetDatabase& db, ContentProblems& problems, std::string file)
    : db_(db), problems_(problems), file_(std::move(file)) {}

// Callers compare errorCount() before and after a read to see whether it failed, so every problem
// has to raise the count here.
void ReadContext::Error(const json::Value& at, const std::string& path, std::string message) {
    ++errors_;
    problems_.Add({file_, path, std::move(message), at.line(), at.column()});
}

bool ReadContext::CheckObject(const json::Value& object, const std::string& path) {
    if (!object.isObject()) {
        Error(object, path, ExpectedFound("an object", object));
        return false;
    }
    const json::Object& members = object.asObject();
    auto report = [&](const json::Member& m) {
        Error(m.second, JsonPathKey(path, m.first), "duplicate member \"" + m.first + "\"");
    };
    // Up to 16 members are compared pairwise, at most 120 comparisons, without building a set.
    // Both branches report each later copy once: a name given three times yields two problems.
    if (members.size() <= 16) {
        for (size_t i = 1; i < members.size(); ++i) {
            for (size_t j = 0; j < i; ++j) {
                if (members[j].first == members[i].first) {
                    report(members[i]);
                    break;
                }
            }
        }
    } else {
        std::unordered_set<std::string_view> seen;
        for (const json::Member& m : members) {
            if (!seen.insert(m.first).second) report(m);
        }
    }
    return true;
}

bool ReadContext::CheckMembers(const json::Value& object, const std::string& path,
                               std::initializer_list<std::string_view> allowed) {
    if (!CheckObject(object, path)) return false;
    for (const json::Member& m : object.asObject()) {
        if (std::find(allowed.begin(), allowed.end(), m.first) == allowed.end()) {
            Error(m.second, JsonPathKey(path, m.first), "unknown member \"" + m.first + "\"");
        }
    }
    return true;
}

std::string ExpectedFound(std::string_view expected, const json::Value& found) {
    std::string out = "expected ";
    out += expected;
    out += ", found ";
    out += json::TypeName(found.type());
    return out;
}

std::string Quoted(std::string_view text) { return json::Write(json::Value(text), {.pretty = false}); }

std::string WithArticle(const std::string& name) {
    bool vowel = !name.empty() && std::string_view("AEIOUaeiou").find(name[0]) != std::string_view::npos;
    return (vowel ? "an " : "a ") + name;
}

}  // namespace engine
