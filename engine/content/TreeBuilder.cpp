/*
 * Builds the object tree of a template or a scene from JSON nodes that can extend templates and
 * override parts of them. Expand turns a node into a stack of layers, the deepest template first
 * and the node itself last; BuildObject merges the stack into one object and recurses into its
 * children. Component fields are only queued, because their paths may lead to objects not made
 * yet. Each build opens one batch of fields and each ApplyNextFields call reads the oldest batch
 * left, so the JSON and file names must live until then.
 */
#include "engine/content/TreeBuilder.h"

#include <algorithm>

#include "engine/content/AssetDatabase.h"
#include "engine/content/JsonPath.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// The cycle as seen from the file where it closes (the last template of the chain):
// "b -> a -> b" for b's node that extends a, when a led to b.
std::string CycleText(const std::vector<std::string>& chain, const std::string& closing) {
    // With the chain x, a, b, c and a closing the cycle, k is 1 and the text is "c -> a -> b ->
    // c"; x leads to the cycle but is not part of it. The closing id must be in the chain, so the
    // chain cannot be empty here.
    auto k = static_cast<size_t>(std::find(chain.begin(), chain.end(), closing) - chain.begin());
    const std::string& current = chain.back();
    std::string out = current;
    for (size_t i = k; i + 1 < chain.size(); ++i) out += " -> " + chain[i];
    return out + " -> " + current;
}
// The k-th entry with a key (a component type, a child's name) in one layer takes over the k-th
// slot with that key that earlier layers made; null when there is none, and the entry makes one.
template <class Slot>
Slot* MatchSlot(std::vector<Slot>& slots, std::vector<std::pair<std::string, int>>& seenInLayer,
                const std::string& key, size_t layer) {
    // The number kept for a key is the index of its latest entry in this layer: the first entry
    // finds none and stores 0, the second raises it to 1.
    int occurrence = 0;
    for (auto& [k, count] : seenInLayer) {
        if (k == key) occurrence = ++count;
    }
    if (occurrence == 0) seenInLayer.emplace_back(key, 0);
    int k = 0;
    for (Slot& s : slots) {
        // Slots made by this same layer do not count, so two of its entries never share one. If
        // earlier layers made two slots for a key, the first two entries take those and a third
        // gets nullptr. The result points into the vector and is good only until that grows.
        if (s.key == key && s.firstLayer < layer && k++ == occurrence) return &s;
    }
    return nullptr;
}
}  // namespace

// One file's say about one object: its node, where it is, and whose paths it speaks of.
struct TreeBuilder::Layer {
    // Neither the node nor the file name is owned; both must outlive the layer and the fields
    // queued from it.
    const json::Value* node;
    const std::string* file;
    std::string path;
    // Shared by all the nodes of one file's tree, so a path written in a nested child starts at
    // the template's root or the scene's roots, not at that child.
    ObjectScope* scope;
    std::vector<std::string> chain;  // the templates this layer came through (to stop cycles)
    bool fileRoot;                   // the top of a template file (may carry "type")
};

// The "fields" of one component entry, waiting for ApplyNextFields. Only the path is held by
// value. The scope may still lack its root when Expand hands it out, but BuildObject sets it
// before any fields are queued.
struct TreeBuilder::Pending {
    Component* component;
    const TypeDescription* type;
    const json::Value* fields;
    const std::string* file;
    std::string path;
    const ObjectScope* scope;
};

TreeBuilder::TreeBuilder(const TypeRegistry& types, const AssetDatabase& db, ContentProblems& problems, Scene& scene,
                         FindSource findTemplate)
    : types_(types), db_(db), problems_(problems), scene_(scene), findTemplate_(std::move(findTemplate)) {}

TreeBuilder::~TreeBuilder() = default;

ReadContext TreeBuilder::Context(const std::string& file) { return ReadContext(db_, problems_, file); }

// If b extends a, a node extending b yields the layers a, b, node. The node itself comes last even
// when its "extends" is bad, unknown or cyclic, so the result is never empty and back() is the
// node.
std::vector<TreeBuilder::Layer> TreeBuilder::Expand(const json::Value& node, const std::string* file, std::string path,
                                                    ObjectScope* scope, const std::vector<std::string>& chain,
                                                    std::vector<ObjectScope*>& selfScopes) {
    std::vector<Layer> layers;
    const json::Value* extends = node.Find("extends");
    if (extends != nullptr) {
        ReadContext ctx = Context(*file);
        std::string ep = JsonPathKey(path, "extends");
        if (!extends->isString()) {
            ctx.Error(*extends, ep, ExpectedFound("a template id", *extends));
        } else if (std::find(chain.begin(), chain.end(), extends->asString()) != chain.end()) {
            ctx.Error(*extends, ep, "cyclic extends: " + CycleText(chain, extends->asString()));
        } else if (std::optional<Source> src = findTemplate_(extends->asString())) {
            // The template gets a scope of its own, without a root until BuildObject sets it
            // through selfScopes. Layers and queued fields keep this pointer, so scopes_ must not
            // move its elements when it grows.
            ObjectScope* self = &scopes_.emplace_back(ObjectScope::Template(nullptr));
            selfScopes.push_back(self);
            // A copy, so that only layers below this template carry its id. Two siblings can then
            // extend the same template without that being taken for a cycle.
            std::vector<std::string> inner = chain;
            inner.push_back(extends->asString());
            layers = Expand(*src->root, src->file, "$", self, inner, selfScopes);
            // back() is the top node of the template just expanded; those of deeper templates were
            // marked in their own calls.
            layers.back().fileRoot = true;
        } else {
            std::string kind = db_.KindOf(extends->asString());
            ctx.Error(*extends, ep, kind.empty() ? "no template " + Quoted(extends->asString())
                                                 : Quoted(extends->asString()) + " is " + kind + ", not a template");
        }
    }
    layers.push_back({&node, file, std::move(path), scope, chain, false});
    return layers;
}

// Gives the key by which children are matched, before anything is expanded: the node's own "name",
// or else the first one found by following "extends". No chain is kept here, so the depth limit is
// what ends a cycle, with "GameObject" as the result.
std::string TreeBuilder::ChildName(const json::Value& node, int depth) const {
    if (const json::Value* name = node.Find("name"); name != nullptr && name->isString()) return name->asString();
    const json::Value* extends = node.Find("extends");
    if (depth < 32 && extends != nullptr && extends->isString()) {
        if (std::optional<Source> src = findTemplate_(extends->asString())) return ChildName(*src->root, depth + 1);
    }
    return "GameObject";
}

// Runs once per layer, deepest template first, and touches only what the layer mentions, so
// everything else keeps the value of the layers before it.
void TreeBuilder::ApplyLayerProperties(const Layer& layer, GameObject* go) {
    const json::Value& node = *layer.node;
    ReadContext ctx = Context(*layer.file);
    if (const json::Value* v = node.Find("layer")) {
        std::string p = JsonPathKey(layer.path, "layer");
        if (v->isString()) {
            int l = db_.layers().NameToLayer(v->asString());
            if (l < 0) ctx.Error(*v, p, "unknown layer " + Quoted(v->asString()));
            else go->SetLayer(l);
        } else if (v->isInteger() && v->asNumber() >= 0 && v->asNumber() <= 31) {
            go->SetLayer(v->asInt());
        } else if (v->isNumber()) {
            ctx.Error(*v, p, "layer numbers go from 0 to 31, found " + json::Write(*v, {.pretty = false}));
        } else {
            ctx.Error(*v, p, ExpectedFound("a layer name", *v));
        }
    }
    if (const json::Value* v = node.Find("active")) {
        if (!v->isBool()) ctx.Error(*v, JsonPathKey(layer.path, "active"), ExpectedFound("a boolean", *v));
        else go->SetActive(v->asBool());
    }
    if (const json::Value* t = node.Find("transform")) {
        std::string tp = JsonPathKey(layer.path, "transform");
        if (ctx.CheckMembers(*t, tp, {"position", "rotation", "scale"})) {
            Transform* tr = go->transform();
            if (const json::Value* v = t->Find("position")) {
                // Starts from the current position, so a part that Read does not set keeps its
                // earlier value.
                Vector3 pos = tr->localPosition();
                Vector3ValueType().Read(*v, JsonPathKey(tp, "position"), &pos, ctx);
                tr->SetLocalPosition(pos);
            }
            if (const json::Value* v = t->Find("rotation")) {
                float deg = 0;
                int before = ctx.errorCount();
                FloatValueType().Read(*v, JsonPathKey(tp, "rotation"), &deg, ctx);
                // deg starts at 0 and not at the current angle, so setting it after a failed read
                // would wipe out the rotation of an earlier layer.
                if (ctx.errorCount() == before) tr->SetLocalRotation(Quaternion::AngleZ(deg));
            }
            if (const json::Value* v = t->Find("scale")) {
                std::string sp = JsonPathKey(tp, "scale");
                if (v->isNumber()) {
                    float s = 1;
                    FloatValueType().Read(*v, sp, &s, ctx);
                    tr->SetLocalScale({s, s, s});
                } else {
                    Vector3 s = tr->localScale();
                    int before = ctx.errorCount();
                    Vector3ValueType().Read(*v, sp, &s, ctx);
                    // Two numbers mean a z scale of 1, whatever earlier layers gave: 3 and 3 over
                    // (2, 2, 2) make (3, 3, 1). The single number handled above scales all three
                    // axes alike.
                    if (ctx.errorCount() == before && v->size() == 2) s.z = 1.0f;
                    tr->SetLocalScale(s);
                }
            }
        }
    }
}

// Makes one object from its layers and, by recursion, everything below it. The budget is passed by
// reference and drops by one per object, so it limits the whole tree and not one level.
GameObject* TreeBuilder::BuildObject(const std::vector<Layer>& layers, Transform* parent,
                                     const std::vector<ObjectScope*>& selfScopes, int& budget) {
    // The name first: the object is made with it.
    std::string name = "GameObject";
    // The last valid name wins; a bad one is reported and the name found so far is kept.
    for (const Layer& layer : layers) {
        ReadContext ctx = Context(*layer.file);
        if (layer.fileRoot) {
            ctx.CheckMembers(*layer.node, layer.path,
                             {"type", "extends", "name", "layer", "active", "transform", "components", "children"});
        } else {
            ctx.CheckMembers(*layer.node, layer.path,
                             {"extends", "name", "layer", "active", "transform", "components", "children"});
        }
        const json::Value* n = layer.node->Find("name");
        if (n == nullptr) continue;
        std::string p = JsonPathKey(layer.path, "name");
        // In paths '/' separates names and "." stands for the root of a template, so
        // ObjectScope::Find could not reach objects named like that.
        if (!n->isString()) ctx.Error(*n, p, ExpectedFound("a string", *n));
        else if (n->asString().empty()) ctx.Error(*n, p, "a name cannot be empty");
        else if (n->asString().find('/') != std::string::npos || n->asString() == ".") ctx.Error(*n, p, "a name cannot be \".\" or hold '/'");
        else name = n->asString();
    }
    GameObject* go = scene_.CreateGameObject(name, parent);
    --budget;
    // Each template merged into this object has it as its root, so "." in the fields of any of
    // them means this object.
    for (ObjectScope* s : selfScopes) s->SetRoot(go);
    for (const Layer& layer : layers) ApplyLayerProperties(layer, go);

    // Components, matched across layers by type and occurrence.
    struct ComponentSlot {
        std::string key;  // the type name
        size_t firstLayer;
        Component* component = nullptr;
        const TypeDescription* type = nullptr;
    };
    std::vector<ComponentSlot> slots;
    for (size_t li = 0; li < layers.size(); ++li) {
        const Layer& layer = layers[li];
        const json::Value* list = layer.node->Find("components");
        if (list == nullptr) continue;
        ReadContext ctx = Context(*layer.file);
        std::string lp = JsonPathKey(layer.path, "components");
        if (!list->isArray()) {
            ctx.Error(*list, lp, ExpectedFound("an array of components", *list));
            continue;
        }
        std::vector<std::pair<std::string, int>> seen;  // occurrences in this layer
        for (size_t i = 0; i < list->size(); ++i) {
            const json::Value& entry = list->asArray()[i];
            std::string p = JsonPathIndex(lp, i);
            if (!ctx.CheckMembers(entry, p, {"type", "enabled", "fields"})) continue;
            const json::Value* typeValue = entry.Find("type");
            std::string tp = JsonPathKey(p, "type");
            if (typeValue == nullptr) {
                ctx.Error(entry, p, "missing member \"type\"");
                continue;
            }
            if (!typeValue->isString()) {
                ctx.Error(*typeValue, tp, ExpectedFound("a component type", *typeValue));
                continue;
            }
            const std::string& typeName = typeValue->asString();
            ComponentSlot* slot = MatchSlot(slots, seen, typeName, li);
            if (slot == nullptr) {
                const TypeDescription* type = types_.Find(typeName);
                // Tested before the result of the lookup, so Transform gets its own advice whether
                // or not the registry knows it.
                if (typeName == "Transform") {
                    ctx.Error(*typeValue, tp, "every object has a Transform: set it with \"transform\"");
                    continue;
                }
                if (type == nullptr) {
                    ctx.Error(*typeValue, tp, "unknown component type " + Quoted(typeName));
                    continue;
                }
                if (type->role() != TypeDescription::Role::Component) {
                    ctx.Error(*typeValue, tp, typeName + " is not a component");
                    continue;
                }
                // A component type has to offer both create and copy; the message mentions copying
                // only when isAbstract() does not explain the refusal.
                if (type->isAbstract() || type->typeInfo()->create == nullptr || type->typeInfo()->copy == nullptr) {
                    ctx.Error(*typeValue, tp, typeName + " is abstract" +
                                                  std::string(type->isAbstract() ? "" : " or cannot be copied"));
                    continue;
                }
                // The component exists from here on and only its fields wait. The slot pointer is
                // taken after push_back, which may move the slots.
                slots.push_back({typeName, li, go->AddComponent(*type->typeInfo()), type});
                slot = &slots.back();
            }
            if (const json::Value* enabled = entry.Find("enabled")) {
                std::string ep = JsonPathKey(p, "enabled");
                // isBehaviour has to be tested before the cast below, which checks nothing itself.
                if (!enabled->isBool()) ctx.Error(*enabled, ep, ExpectedFound("a boolean", *enabled));
                else if (!slot->type->typeInfo()->isBehaviour) ctx.Error(*enabled, ep, typeName + " cannot be switched off");
                else static_cast<Behaviour*>(slot->component)->SetEnabled(enabled->asBool());
            }
            if (const json::Value* fields = entry.Find("fields")) {
                // Queued layer by layer, so when several layers give fields for one component,
                // those of the overriding layer are read last. Each entry keeps the file and scope
                // of its own layer, so problems and paths refer to the file that wrote them.
                pending_.back().push_back(
                    {slot->component, slot->type, fields, layer.file, JsonPathKey(p, "fields"), layer.scope});
            }
        }
    }

    // Children, matched across layers by name and occurrence.
    struct ChildSlot {
        std::string key;  // the child's name
        size_t firstLayer;
        std::vector<Layer> layers;
        std::vector<ObjectScope*> selfScopes;
    };
    std::vector<ChildSlot> children;
    for (size_t li = 0; li < layers.size(); ++li) {
        const Layer& layer = layers[li];
        const json::Value* list = layer.node->Find("children");
        if (list == nullptr) continue;
        ReadContext ctx = Context(*layer.file);
        std::string lp = JsonPathKey(layer.path, "children");
        if (!list->isArray()) {
            ctx.Error(*list, lp, ExpectedFound("an array of objects", *list));
            continue;
        }
        std::vector<std::pair<std::string, int>> seen;
        for (size_t i = 0; i < list->size(); ++i) {
            const json::Value& node = list->asArray()[i];
            std::string p = JsonPathIndex(lp, i);
            if (!node.isObject()) {
                ctx.Error(node, p, ExpectedFound("an object", node));
                continue;
            }
            std::string childName = ChildName(node, 0);
            ChildSlot* slot = MatchSlot(children, seen, childName, li);
            if (slot == nullptr) {
                children.push_back({childName, li, {}, {}});
                slot = &children.back();
                // Only a new child is expanded. It inherits the chain of this layer, so a template
                // "a" with a child that extends "a" is stopped as "a -> a" and does not nest
                // forever.
                slot->layers = Expand(node, layer.file, p, layer.scope, layer.chain, slot->selfScopes);
            } else if (const json::Value* ext = node.Find("extends")) {
                ctx.Error(*ext, JsonPathKey(p, "extends"),
                          "\"extends\" belongs where the object is first made, not in an override");
                // After the problem is reported the node still joins as a plain override, so its
                // other members are checked and applied too.
                slot->layers.push_back({&node, layer.file, p, layer.scope, layer.chain, false});
            } else {
                slot->layers.push_back({&node, layer.file, p, layer.scope, layer.chain, false});
            }
        }
    }
    // Starts only when all layers have been gone through, because a later layer can still add
    // overrides to a child that an earlier one made.
    for (ChildSlot& child : children) {
        // The subtree of the previous child may have used up the budget, so it is tested before
        // each child; the remaining ones are then not built.
        if (budget <= 0) {
            const Layer& first = child.layers.back();
            Context(*first.file).Error(*first.node, first.path,
                                       "too many objects (more than " + std::to_string(kMaxObjects) + " in one tree)");
            break;
        }
        BuildObject(child.layers, go->transform(), child.selfScopes, budget);
    }
    return go;
}

// The chain starts with the template's own id, which catches a template that extends itself
// directly or through others. Its component fields are still unread when the object is returned.
GameObject* TreeBuilder::BuildTemplate(const std::string& id, const json::Value& root, const std::string& file) {
    pending_.emplace_back();
    ObjectScope* self = &scopes_.emplace_back(ObjectScope::Template(nullptr));
    std::vector<ObjectScope*> selfScopes{self};
    std::vector<Layer> layers = Expand(root, &file, "$", self, {id}, selfScopes);
    layers.back().fileRoot = true;
    int budget = kMaxObjects;
    return BuildObject(layers, nullptr, selfScopes, budget);
}

std::vector<GameObject*> TreeBuilder::BuildScene(const json::Value& root, const std::string& file) {
    // Opened before any check can return, so even a scene that fails has its batch, an empty one,
    // and ApplyNextFields calls stay in step with the builds.
    pending_.emplace_back();
    ReadContext ctx = Context(file);
    // The scene's scope points to this vector and looks into it when fields are read, after this
    // call has returned. It therefore lives in sceneRoots_, which must not move its elements, and
    // the caller gets a copy.
    std::vector<GameObject*>& roots = sceneRoots_.emplace_back();
    if (!ctx.CheckMembers(root, "$", {"type", "objects"})) return roots;
    const json::Value* objects = root.Find("objects");
    if (objects == nullptr) return roots;
    if (!objects->isArray()) {
        ctx.Error(*objects, "$.objects", ExpectedFound("an array of objects", *objects));
        return roots;
    }
    ObjectScope* sceneScope = &scopes_.emplace_back(ObjectScope::Scene(&roots));
    // One budget for all root objects together, so the limit holds for the scene as a whole.
    int budget = kMaxObjects;
    for (size_t i = 0; i < objects->size(); ++i) {
        const json::Value& node = objects->asArray()[i];
        std::string p = JsonPathIndex("$.objects", i);
        if (!node.isObject()) {
            ctx.Error(node, p, ExpectedFound("an object", node));
            continue;
        }
        if (budget <= 0) {
            ctx.Error(node, p, "too many objects (more than " + std::to_string(kMaxObjects) + " in one scene)");
            break;
        }
        std::vector<ObjectScope*> selfScopes;
        std::vector<Layer> layers = Expand(node, &file, p, sceneScope, {}, selfScopes);
        roots.push_back(BuildObject(layers, nullptr, selfScopes, budget));
    }
    return roots;
}

// Reads the oldest batch not yet read, and does nothing when none is left. As the tree of that
// batch is complete by now, a path can also lead to an object made after the component that refers
// to it.
void TreeBuilder::ApplyNextFields() {
    if (nextPending_ >= pending_.size()) return;
    for (const Pending& p : pending_[nextPending_]) {
        ReadContext ctx = Context(*p.file);
        ctx.SetScope(p.scope);
        p.type->ReadFields(*p.fields, p.path, p.type->FromComponent(p.component), ctx);
    }
    // The batch is emptied but stays in place: nextPending_ is an index, and erasing the entry
    // would shift the later batches.
    pending_[nextPending_].clear();
    pending_[nextPending_].shrink_to_fit();
    ++nextPending_;
}

}  // namespace engine
