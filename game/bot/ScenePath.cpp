/*
 * Names scene objects by path and finds them again. ScenePathOf climbs from the object to its
 * root, and FindByScenePath walks down from the root one segment at a time. Both number equal
 * names over the same list of children, those not destroyed, so an index written by one means the
 * same child to the other.
 */
#include "game/bot/ScenePath.h"

#include <charconv>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace game {

namespace {

// The children of a transform still in the scene, in their order.
std::vector<engine::Transform*> LiveChildren(const engine::Transform& t) {
    std::vector<engine::Transform*> out;
    for (engine::Transform* c : t.children()) {
        if (!c->gameObject()->IsDestroyed()) out.push_back(c);
    }
    return out;
}

// "Name" or "Name[3]": the name and which of the siblings so named (0 first).
bool SplitSegment(std::string_view segment, std::string_view& name, int& index) {
    index = 0;
    name = segment;
    if (segment.empty() || segment.back() != ']') return true;
    // Searching from the back takes the last bracket pair: "A[1][2]" is the third child named
    // "A[1]".
    const size_t open = segment.rfind('[');
    if (open == std::string_view::npos) return true;
    const std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
    int v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // Nothing was split off yet, so "Card[x]" or "Card[]" stays whole, with index 0.
    if (ec != std::errc() || end != digits.data() + digits.size() || v < 0) return true;  // a name with brackets
    name = segment.substr(0, open);
    index = v;
    return true;
}

}  // namespace

std::string ScenePathOf(const engine::GameObject& go) {
    std::string path;
    for (const engine::Transform* t = go.transform(); t != nullptr; t = t->parent()) {
        std::string segment = t->gameObject()->name();
        if (const engine::Transform* parent = t->parent()) {
            int before = 0;
            for (const engine::Transform* sibling : LiveChildren(*parent)) {
                // Only siblings ahead of this one count, so the first "Card" stays plain and the
                // third becomes "Card[2]". A root has no parent here and gets no index.
                if (sibling == t) break;
                if (sibling->gameObject()->name() == segment) ++before;
            }
            if (before > 0) segment += "[" + std::to_string(before) + "]";
        }
        path = path.empty() ? segment : segment + "/" + path;
    }
    return path;
}

engine::GameObject* FindByScenePath(const engine::Scene& scene, std::string_view path) {
    const size_t slash = path.find('/');
    engine::GameObject* at = scene.Find(path.substr(0, slash), true);
    if (at == nullptr || at->transform()->parent() != nullptr) return nullptr;
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    while (!rest.empty()) {
        const size_t next = rest.find('/');
        std::string_view name;
        int index = 0;
        SplitSegment(rest.substr(0, next), name, index);
        engine::GameObject* found = nullptr;
        for (engine::Transform* c : LiveChildren(*at->transform())) {
            if (c->gameObject()->name() != name) continue;
            // Counts down on matching names only: for "Card[2]" the index goes 2, 1, 0 and the
            // third match is taken. Too few matches leave found null.
            if (index-- == 0) {
                found = c->gameObject();
                break;
            }
        }
        if (found == nullptr) return nullptr;
        at = found;
        rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    }
    return at;
}

}  // namespace game
