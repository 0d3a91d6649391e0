// Reading, writing and remapping the calls that content binds to widgets' events.
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/JsonPath.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"

namespace engine::detail {

namespace {

// Accepts derived types through IsA, the same test PersistentCall::Invoke uses to pick the
// component. A type without a description has a null reflection pointer and never matches.
bool HasComponentOf(const GameObject& go, const TypeDescription& type) {
    for (const auto& c : go.components()) {
        const auto* d = static_cast<const TypeDescription*>(c->type().reflection);
        if (d != nullptr && d->IsA(type)) return true;
    }
    return false;
}

std::string MethodList(const TypeDescription& type) {
    std::string names;
    for (const MethodDescription& m : type.methods()) names += (names.empty() ? "" : ", ") + m.name;
    return names.empty() ? "it has none" : "it has " + names;
}

// The constant argument as the method's kind (a whole number serves a float parameter too);
// false with a problem when it does not fit.
bool ReadArgument(const json::Value& v, const std::string& path, ReadContext& ctx, const MethodDescription& m,
                  CallValue& out) {
    // The method's parameter decides the kind, not the JSON value: 3 is stored as an int for an
    // int parameter and as a float for a float one, so the variant holds the alternative the
    // method expects. For a method without a parameter fits stays false, so any argument is a
    // problem, even null.
    const CallKind want = m.parameter;
    bool fits = false;
    switch (want) {
        case CallKind::None: break;
        case CallKind::Bool: fits = v.isBool(); if (fits) out = v.asBool(); break;
        case CallKind::Int: fits = v.isInteger(); if (fits) out = v.asInt(); break;
        case CallKind::Float: fits = v.isNumber(); if (fits) out = v.asFloat(); break;
        case CallKind::String: fits = v.isString(); if (fits) out = v.asString(); break;
    }
    if (fits) return true;
    if (want == CallKind::None) ctx.Error(v, path, m.name + " takes no argument");
    else ctx.Error(v, path, m.name + " takes " + std::string(CallKindName(want)) + ", found " + json::TypeName(v.type()));
    return false;
}

// A required text member of a call; false (with a problem) when it is missing or not a text.
const std::string* TextMember(const json::Value& call, const std::string& path, const char* key, ReadContext& ctx) {
    const json::Value* v = call.Find(key);
    if (v == nullptr) {
        ctx.Error(call, path, std::string("a call needs a \"") + key + "\"");
        return nullptr;
    }
    if (!v->isString()) {
        ctx.Error(*v, JsonPathKey(path, key), ExpectedFound("a text", *v));
        return nullptr;
    }
    return &v->asString();
}

// Fills one call and binds it only if everything checks out. Each early return leaves
// componentType and bound null, which makes Invoke do nothing, though target, component and method
// may already be stored by then.
void ReadCall(const json::Value& v, const std::string& path, ReadContext& ctx, CallKind eventValue,
              PersistentCall& out) {
    if (!ctx.CheckMembers(v, path, {"target", "component", "method", "argument"})) return;
    GameObject* go = nullptr;
    const json::Value* target = v.Find("target");
    if (target == nullptr) {
        ctx.Error(v, path, "a call needs a \"target\" (the path of an object)");
    } else if (target->isNull()) {
        // A null target is refused here and never reaches ReadObjectPath, since a call needs an
        // object to act on.
        ctx.Error(*target, JsonPathKey(path, "target"), ExpectedFound("a path", *target));
    } else if (ReadObjectPath(*target, JsonPathKey(path, "target"), ctx, go)) {
        out.target = go;
    }
    // Both texts are read before either is tested, so a call that lacks both reports both at once.
    const std::string* component = TextMember(v, path, "component", ctx);
    const std::string* method = TextMember(v, path, "method", ctx);
    if (component == nullptr) return;
    out.component = *component;
    const std::string componentPath = JsonPathKey(path, "component");
    const TypeDescription* type = ctx.db().types().Find(*component);
    if (type == nullptr || type->role() != TypeDescription::Role::Component) {
        ctx.Error(*v.Find("component"), componentPath, Quoted(*component) + " is not a component type");
        return;
    }
    // With no object the target's problem has been reported already; the checks go on against the
    // type alone, so mistakes in the method and argument show up in the same load.
    if (go != nullptr && !HasComponentOf(*go, *type)) {
        ctx.Error(*v.Find("component"), componentPath, Quoted(target->asString()) + " has no " + *component);
        return;
    }
    if (method == nullptr) return;
    out.method = *method;
    const MethodDescription* m = type->FindMethod(*method);
    if (m == nullptr) {
        ctx.Error(*v.Find("method"), JsonPathKey(path, "method"),
                  *component + " has no method " + Quoted(*method) + " (" + MethodList(*type) + ")");
        return;
    }
    if (const json::Value* argument = v.Find("argument")) {
        if (!ReadArgument(*argument, JsonPathKey(path, "argument"), ctx, *m, out.argument)) return;
    } else if (m->parameter != CallKind::None && m->parameter != eventValue) {
        // The event's value must match the parameter's kind exactly. An event that passes an int
        // cannot feed a float parameter, although a constant whole number can, so such a call
        // needs an argument of its own.
        ctx.Error(v, path, *method + " takes " + CallKindName(m->parameter) + ": give an \"argument\" (the event passes " +
                               CallKindName(eventValue) + ")");
        return;
    }
    // Tested last so that the method and argument were checked first. Without a target the call
    // stays unbound.
    if (go == nullptr) return;
    out.componentType = type;
    out.bound = m;
}

}  // namespace

// Replaces the calls in out with those of the array. When the value is not an array, out keeps
// what it had.
void ReadPersistentCalls(const json::Value& v, const std::string& path, ReadContext& ctx, CallKind eventValue,
                         std::vector<PersistentCall>& out) {
    if (!v.isArray()) {
        ctx.Error(v, path, ExpectedFound("a list of calls", v));
        return;
    }
    const json::Array& items = v.asArray();
    out.clear();
    // One entry for each item, made before reading, so a broken call stays in its place as an
    // unbound one and the others keep their order.
    out.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) ReadCall(items[i], JsonPathIndex(path, i), ctx, eventValue, out[i]);
}

// Writes the component and method from the stored texts rather than from the bound descriptions,
// so unbound calls can be written too.
json::Value WritePersistentCalls(const std::vector<PersistentCall>& calls, const WriteContext& ctx) {
    json::Value out = json::Value::MakeArray();
    for (const PersistentCall& c : calls) {
        json::Value call = json::Value::MakeObject();
        call.Set("target", WriteObjectPath(c.target.get(), ctx));
        call.Set("component", c.component);
        call.Set("method", c.method);
        std::visit(
            [&](const auto& a) {
                // An empty argument is left out, so reading the call back again means the event's
                // value or none.
                if constexpr (!std::is_same_v<std::decay_t<decltype(a)>, std::monostate>) call.Set("argument", a);
            },
            c.argument);
        out.Append(std::move(call));
    }
    return out;
}

void RemapPersistentCalls(std::vector<PersistentCall>& calls, const CloneMap& map) {
    // The target is the only object a call refers to. The type and method descriptions are the
    // same for the original and the clone, so they stay as they are.
    for (PersistentCall& c : calls) map.Remap(c.target);
}

}  // namespace engine::detail
