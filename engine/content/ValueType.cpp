/*
 * Converts field values between JSON and C++ memory reached through untyped pointers. A small
 * ValueType subclass handles each basic type, and the accessors further down hand out one shared
 * instance of it. The casts check nothing, so dst and src must really point at the type that
 * instance stands for. The detail functions hold the parts of enum and reference handling that
 * need no template, for the generic value types to call. Reading checks the JSON first and reports
 * problems through ReadContext with the path of the offending value, while writing reports nothing
 * and falls back to null or another JSON form.
 */
#include "engine/content/ValueType.h"

#include <cfloat>
#include <cmath>

#include "engine/content/AssetDatabase.h"
#include "engine/content/EnumDescription.h"
#include "engine/content/JsonPath.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Vector3.h"

namespace engine {

namespace {

// Compact output keeps a quoted number on one line inside an error message.
std::string NumberText(const json::Value& v) { return json::Write(v, {.pretty = false}); }


// Takes a JSON boolean and nothing else: 0, 1 or "true" is an error, and the bool at dst then
// keeps its value.
class BoolType final : public ValueType {
public:
    BoolType() : ValueType(ValueKind::Bool, "bool") {}
    void Read(const json::Value& v, const std::string& path, void* dst, ReadContext& ctx) const override {
        // Error returns void, so a void reader can report and leave in one statement; the readers
        // below use the same form.
        if (!v.isBool()) return ctx.Error(v, path, ExpectedFound("a boolean", v));
        *static_cast<bool*>(dst) = v.asBool();
    }
    json::Value Write(const void* src, const WriteContext&) const override { return *static_cast<const bool*>(src); }
};

// Judges a number by its value rather than its spelling, so 3.0 is stored as 3 while 2.5 is
// refused.
class IntType final : public ValueType {
public:
    IntType() : ValueType(ValueKind::Int, "int") {}
    void Read(const json::Value& v, const std::string& path, void* dst, ReadContext& ctx) const override {
        if (!v.isNumber()) return ctx.Error(v, path, ExpectedFound("a whole number", v));
        double d = v.asNumber();
        // A NaN differs from its own floor and is refused here. Infinity equals its floor, so it
        // gets past this line and is caught by the range check below.
        if (!v.isInteger() && d != std::floor(d)) {
            return ctx.Error(v, path, "expected a whole number, found " + NumberText(v));
        }
        // This must come before the cast, since converting a double that does not fit in an int is
        // undefined behaviour. Both limits are exact as doubles: 2147483647 passes and 2147483648
        // does not.
        if (d < -2147483648.0 || d > 2147483647.0) {
            return ctx.Error(v, path, NumberText(v) + " is out of range for a whole number");
        }
        *static_cast<int*>(dst) = static_cast<int>(d);
    }
    json::Value Write(const void* src, const WriteContext&) const override { return *static_cast<const int*>(src); }
};

// The one place where a JSON number becomes a float, shared by FloatType and, through ReadNumbers,
// by vectors and colours. On false, out has not been written and the problem has already been
// reported, so callers add no message.
bool ReadFloatNumber(const json::Value& v, const std::string& path, ReadContext& ctx, float& out) {
    if (!v.isNumber()) {
        ctx.Error(v, path, ExpectedFound("a number", v));
        return false;
    }
    double d = v.asNumber();
    // A finite double can still be too large for a float, for example 1e39, and casting it would
    // be undefined. Precision lost within the range is accepted silently.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
        ctx.Error(v, path, NumberText(v) + " is out of range for a number");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

class FloatType final : public ValueType {
public:
    FloatType() : ValueType(ValueKind::Float, "float") {}
    void Read(const json::Value& v, const std::string& path, void* dst, ReadContext& ctx) const override {
        // The result can be ignored because a failed read leaves the float at dst alone.
        ReadFloatNumber(v, path, ctx, *static_cast<float*>(dst));
    }
    json::Value Write(const void* src, const WriteContext&) const override { return *static_cast<const float*>(src); }
};

// Reports the same ValueKind as FloatType, so code that must know the width of the field cannot
// rely on kind() alone. No range check is needed, as the number is already held as a double.
class DoubleType final : public ValueType {
public:
    DoubleType() : ValueType(ValueKind::Float, "double") {}
    void Read(const json::Value& v, const std::string& path, void* dst, ReadContext& ctx) const override {
        if (!v.isNumber()) return ctx.Error(v, path, ExpectedFound("a number", v));
        *static_cast<double*>(dst) = v.asNumber();
    }
    json::Value Write(const void* src, const WriteContext&) const override { return *static_cast<const double*>(src); }
};

class StringType final : public ValueType {
public:
    StringType() : ValueType(ValueKind::String, "string") {}
    void Read(const json::Value& v, const std::string& path, void* dst, ReadContext& ctx) const override {
        if (!v.isString()) return ctx.Error(v, path, ExpectedFound("a string", v));
        *static_cast<std::string*>(dst) = v.asString();
    }
    json::Value Write(const void* src, const WriteContext&) const override {
        return *static_cast<const std::string*>(src);
    }
};

// Reads [x, y] or [x, y, z] (when allowed); false on a problem.
bool ReadNumbers(const json::Value& v, const std::string& path, ReadContext& ctx, size_t minCount, size_t maxCount,
                 const char* shape, float* out) {
    // Needs room for maxCount floats at out. With fewer elements the tail of out is not written,
    // so callers fill it with defaults beforehand. On false, out may be partly overwritten, which
    // is why callers pass a local array and not the field itself.
    if (!v.isArray()) {
        ctx.Error(v, path, ExpectedFound(shape, v));
        return false;
    }
    const json::Array& a = v.asArray();
    if (a.size() < minCount || a.size() > maxCount) {
        ctx.Error(v, path, std::string("expected ") + shape + ", found " + std::to_string(a.size()) +
                               (a.size() == 1 ? " number" : " numbers"));
        return false;
    }
    bool ok = true;
    // The call stands left of "&& ok" so that it still runs after a failure. In [1, "a", "b"] both
    // strings are reported in one pass, each under its own index.
    for (size_t i = 0; i < a.size(); ++i) ok = ReadFloatNumber(a[i], JsonPathIndex(path, i), ctx, out[i]) && ok;
    return ok;
}

class Vector2Type final : public ValueType {
public:
    Vector2Type() : ValueType(ValueKind::Vector2, "Vector2") {}
    void Read(const json::Value& v, const std::string& path, void* dst, ReadContext& ctx) const override {
        float n[2] = {0, 0};
        // The field is assigned only once both numbers are good, so a bad element never leaves a
        // half-updated vector.
        if (ReadNumbers(v, path, ctx, 2, 2, "[x, y]", n)) *static_cast<Vector2*>(dst) = {n[0], n[1]};
    }
    json::Value Write(const void* src, const WriteContext&) const override {
        const auto& p = *static_cast<const Vector2*>(src);
        return json::Array{p.x, p.y};
    }
};

class Vector3Type final : public ValueType {
public:
    Vector3Type() : ValueType(ValueKind::Vector3, "Vector3") {}
    void Read(const json::Value& v, const std::string& path, void* dst, ReadContext& ctx) const override {
        // The third zero is the z that results when only [x, y] is given: [4, 5] becomes (4, 5,
        // 0). Write puts out three numbers in either case.
        float n[3] = {0, 0, 0};
        if (ReadNumbers(v, path, ctx, 2, 3, "[x, y] or [x, y, z]", n)) *static_cast<Vector3*>(dst) = {n[0], n[1], n[2]};
    }
    json::Value Write(const void* src, const WriteContext&) const override {
        const auto& p = *static_cast<const Vector3*>(src);
        return json::Array{p.x, p.y, p.z};
    }
};

// Accepts hex text or an array of three or four channels. The field is assigned only after all
// checks have passed.
class ColorType final : public ValueType {
public:
    ColorType() : ValueType(ValueKind::Color, "Color") {}
    void Read(const json::Value& v, const std::string& path, void* dst, ReadContext& ctx) const override {
        static constexpr const char* kShape = "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])";
        if (v.isString()) {
            const std::string& s = v.asString();
            std::optional<Color> c;
            // The leading # and the length are checked here so that only the two documented forms
            // reach FromHex: 7 characters without alpha, 9 with it. Anything else leaves c empty
            // and gets the same message as hex that fails to parse.
            if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) c = Color::FromHex(s);
            if (!c) return ctx.Error(v, path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + Quoted(s));
            *static_cast<Color*>(dst) = *c;
            return;
        }
        // Alpha starts at 1, so [r, g, b] gives an opaque colour.
        float n[4] = {0, 0, 0, 1};
        if (!ReadNumbers(v, path, ctx, 3, 4, kShape, n)) return;
        // Looping over four channels is fine for a three-element array: n[3] is then the default
        // 1, which passes the test, so asArray()[3] is never touched.
        for (size_t i = 0; i < 4; ++i) {
            if (n[i] < 0.0f || n[i] > 1.0f) {
                return ctx.Error(v.asArray()[i], JsonPathIndex(path, i),
                                 "colour channels go from 0 to 1, found " + NumberText(v.asArray()[i]));
            }
        }
        *static_cast<Color*>(dst) = {n[0], n[1], n[2], n[3]};
    }
    json::Value Write(const void* src, const WriteContext&) const override {
        const Color& c = *static_cast<const Color*>(src);
        std::string hex = c.ToHex();
        // Hex is used only if parsing it again compares equal to the colour, and the alpha digits
        // are dropped when they are FF: "#FF8000FF" is written as "#FF8000". The hex is checked
        // first because two digits give only 256 steps per channel.
        if (hex.size() == 9 && hex.substr(7) == "FF" && Color::FromHex(hex) == c) return hex.substr(0, 7);
        if (Color::FromHex(hex) == c) return hex;
        // The array form keeps channels that hex would round, such as 0.5, which lies between
        // 127/255 and 128/255.
        return json::Array{c.r, c.g, c.b, c.a};
    }
};

// Stores layers as bits but names them in JSON, so reading depends on the layer table of the
// context's database.
class LayerMaskType final : public ValueType {
public:
    LayerMaskType() : ValueType(ValueKind::LayerMask, "LayerMask") {}
    void Read(const json::Value& v, const std::string& path, void* dst, ReadContext& ctx) const override {
        // These two words are matched before the array check; any other string falls through and
        // is reported as not being a list.
        if (v.isString() && (v.asString() == "Everything" || v.asString() == "Nothing")) {
            *static_cast<LayerMask*>(dst) = v.asString() == "Everything" ? LayerMask::Everything() : LayerMask::Nothing();
            return;
        }
        if (!v.isArray()) return ctx.Error(v, path, ExpectedFound("a list of layer names", v));
        uint32_t bits = 0;
        const json::Array& a = v.asArray();
        for (size_t i = 0; i < a.size(); ++i) {
            std::string p = JsonPathIndex(path, i);
            if (!a[i].isString()) {
                ctx.Error(a[i], p, ExpectedFound("a layer name", a[i]));
                // A bad entry is reported and skipped, so the names after it are checked too. The
                // mask is still stored at the end, built from the names that resolved.
                continue;
            }
            int layer = ctx.db().layers().NameToLayer(a[i].asString());
            if (layer < 0) {
                ctx.Error(a[i], p, "unknown layer " + Quoted(a[i].asString()));
                continue;
            }
            // Repeating a name does no harm, since the same bit is set again. Layers 1 and 3 give
            // binary 1010, which is 10.
            bits |= 1u << layer;
        }
        *static_cast<LayerMask*>(dst) = LayerMask(bits);
    }
    json::Value Write(const void* src, const WriteContext& ctx) const override {
        LayerMask m = *static_cast<const LayerMask*>(src);
        if (m == LayerMask::Everything()) return "Everything";
        // A mask with no layers comes out as an empty list, which Read turns back into zero bits.
        json::Value out = json::Value::MakeArray();
        for (int l = 0; l < 32; ++l) {
            if (!m.Contains(l)) continue;
            // The conditional yields a string by value, and binding it to the const reference
            // keeps it alive for the rest of this iteration.
            const std::string& name = ctx.db != nullptr ? ctx.db->layers().LayerToName(l) : std::string();
            out.Append(name.empty() ? json::Value(l) : json::Value(name));
        }
        return out;
    }
};

}  // namespace

// Function-local statics are built on first use, so static initialisers elsewhere can call these
// accessors in any order, and the returned address stays the same until the program exits.
const ValueType& BoolValueType() { static const BoolType t; return t; }
const ValueType& IntValueType() { static const IntType t; return t; }
const ValueType& FloatValueType() { static const FloatType t; return t; }
const ValueType& DoubleValueType() { static const DoubleType t; return t; }
const ValueType& StringValueType() { static const StringType t; return t; }
const ValueType& Vector2ValueType() { static const Vector2Type t; return t; }
const ValueType& Vector3ValueType() { static const Vector3Type t; return t; }
const ValueType& ColorValueType() { static const ColorType t; return t; }
const ValueType& LayerMaskValueType() { static const LayerMaskType t; return t; }

namespace detail {

namespace {
// Precondition: v is a string, which both branches of ReadEnumValue check before calling. On
// failure out is untouched and the message lists the accepted names.
bool LookUpEnumName(const EnumDescription& e, const json::Value& v, const std::string& path, ReadContext& ctx,
                    int64_t& out) {
    if (std::optional<int64_t> value = e.Find(v.asString())) {
        out = *value;
        return true;
    }
    ctx.Error(v, path, "unknown " + e.name() + " " + Quoted(v.asString()) + " (expected one of " + e.NameList() + ")");
    return false;
}
}  // namespace

// A plain enumeration takes one name; a flag set takes one name or a list of names. On false, out
// is left as it was.
bool ReadEnumValue(const EnumDescription& e, const json::Value& v, const std::string& path, ReadContext& ctx,
                   int64_t& out) {
    if (!e.isFlags()) {
        if (!v.isString()) {
            ctx.Error(v, path, ExpectedFound("a " + e.name() + " name", v));
            return false;
        }
        return LookUpEnumName(e, v, path, ctx, out);
    }
    if (v.isString()) {
        // "None" means zero for flags even when the enumeration does not describe it. If it does,
        // the described value wins.
        if (v.asString() == "None" && !e.Find("None")) {
            out = 0;
            return true;
        }
        return LookUpEnumName(e, v, path, ctx, out);
    }
    if (!v.isArray()) {
        ctx.Error(v, path, ExpectedFound("a list of " + e.name() + " names", v));
        return false;
    }
    int64_t bits = 0;
    bool ok = true;
    const json::Array& a = v.asArray();
    // The loop goes on after a bad entry so that one read reports all of them. With flags of 1 and
    // 4, a list naming both gives 5.
    for (size_t i = 0; i < a.size(); ++i) {
        std::string p = JsonPathIndex(path, i);
        int64_t one = 0;
        if (!a[i].isString()) {
            ctx.Error(a[i], p, ExpectedFound("a " + e.name() + " name", a[i]));
            ok = false;
        } else if (a[i].asString() == "None" && !e.Find("None")) {
            continue;
        } else if (LookUpEnumName(e, a[i], p, ctx, one)) {
            bits |= one;
        } else {
            ok = false;
        }
    }
    // Unlike a layer mask, a list with one bad name stores nothing.
    if (ok) out = bits;
    return ok;
}

json::Value WriteEnumValue(const EnumDescription& e, int64_t value) {
    if (!e.isFlags()) {
        const char* name = e.NameOf(value);
        return name != nullptr ? json::Value(name) : json::Value(value);
    }
    if (value == 0) return "None";
    json::Value out = json::Value::MakeArray();
    // A bit is cleared from left only once it has been written by name. Only single bits are
    // looked up, so a described combination such as 3 is written as the names of 1 and 2.
    int64_t left = value;
    for (int bit = 0; bit < 63; ++bit) {
        int64_t b = int64_t{1} << bit;
        if ((value & b) == 0) continue;
        if (const char* name = e.NameOf(b)) {
            out.Append(name);
            left &= ~b;
        }
    }
    if (left != 0) out.Append(json::Value(left));
    return out;
}

namespace {
// Checks that a reference is an id (or null); false when it is null or wrong.
bool ReadId(const json::Value& v, const std::string& path, ReadContext& ctx) {
    // Null is a legal "no reference", so it returns false without an error. Callers answer with
    // v.isNull() and so turn this case back into success with a null result.
    if (v.isNull()) return false;
    if (!v.isString()) {
        ctx.Error(v, path, ExpectedFound("an asset id", v));
        return false;
    }
    return true;
}

void ReportWrongKind(const json::Value& v, const std::string& path, ReadContext& ctx, const std::string& wanted) {
    // Called after a lookup has failed, with v known to be a string. An empty kind means the id is
    // unknown; otherwise the id exists and the message says what it names instead.
    std::string kind = ctx.db().KindOf(v.asString());
    if (kind.empty()) {
        ctx.Error(v, path, "no asset " + Quoted(v.asString()));
    } else {
        ctx.Error(v, path, Quoted(v.asString()) + " is " + kind + ", not " + wanted);
    }
}
}  // namespace

bool ReadDataAssetRef(const json::Value& v, const std::string& path, ReadContext& ctx, const char* typeName,
                      bool (*accepts)(const DataAsset*), const DataAsset*& out) {
    // Clearing out first means that a null id and a failure both leave a null pointer, so callers
    // may use out without looking at the result.
    out = nullptr;
    if (!ReadId(v, path, ctx)) return v.isNull();
    const DataAsset* a = ctx.db().FindDataAsset(v.asString());
    // The null test must come first, since accepts is then given only assets that were found.
    if (a == nullptr || !accepts(a)) {
        ReportWrongKind(v, path, ctx, WithArticle(typeName));
        return false;
    }
    out = a;
    return true;
}

bool ReadTemplateRef(const json::Value& v, const std::string& path, ReadContext& ctx, const GameObject*& out) {
    out = nullptr;
    if (!ReadId(v, path, ctx)) return v.isNull();
    out = ctx.db().FindTemplate(v.asString());
    if (out == nullptr) {
        ReportWrongKind(v, path, ctx, "a template");
        return false;
    }
    return true;
}

bool ReadAssetRef(const json::Value& v, const std::string& path, ReadContext& ctx, std::type_index type,
                  const std::string& typeName, const void*& out) {
    out = nullptr;
    if (!ReadId(v, path, ctx)) return v.isNull();
    // The type is part of the lookup, so an id that exists under another type yields null here and
    // is reported as the wrong kind.
    out = ctx.db().FindAsset(type, v.asString());
    if (out == nullptr) {
        ReportWrongKind(v, path, ctx, WithArticle(typeName));
        return false;
    }
    return true;
}

bool ReadObjectPath(const json::Value& v, const std::string& path, ReadContext& ctx, GameObject*& out) {
    out = nullptr;
    if (v.isNull()) return true;
    if (!v.isString()) {
        ctx.Error(v, path, ExpectedFound("a path", v));
        return false;
    }
    // Paths have meaning only relative to a scope. This comes after the null check, so a null
    // reference is valid even where there is no scope.
    if (ctx.scope() == nullptr) {
        ctx.Error(v, path, "objects can be referenced by path only in templates and scenes");
        return false;
    }
    out = ctx.scope()->Find(v.asString());
    if (out == nullptr) {
        ctx.Error(v, path, "no object " + Quoted(v.asString()) + " in this " + ctx.scope()->what());
        return false;
    }
    return true;
}

// Expects v to be the string that has just resolved to an object, because asString is called
// without a check. The same holds for the template version below.
void ReportMissingComponent(const json::Value& v, const std::string& path, ReadContext& ctx,
                            const std::string& typeName) {
    ctx.Error(v, path, Quoted(v.asString()) + " has no " + typeName);
}

void ReportTemplateWithoutComponent(const json::Value& v, const std::string& path, ReadContext& ctx,
                                    const std::string& typeName) {
    ctx.Error(v, path, "template " + Quoted(v.asString()) + " has no " + typeName + " on its root");
}

json::Value WriteAssetId(const void* asset, std::type_index type, const WriteContext& ctx) {
    // Without a database no id can be looked up, so the reference is written as null, just like an
    // empty one or an asset with no id.
    if (asset == nullptr || ctx.db == nullptr) return nullptr;
    std::string id = ctx.db->IdOf(asset, type);
    return id.empty() ? json::Value(nullptr) : json::Value(id);
}

json::Value WriteObjectPath(const GameObject* go, const WriteContext& ctx) {
    if (go == nullptr) return nullptr;
    const GameObject* root = ctx.scope != nullptr ? ctx.scope->root() : nullptr;
    // go is not null here, so this cannot match when there is no scope and root is null.
    if (go == root) return ".";
    std::string path;
    // Builds the path from the object upwards, putting each parent in front. For Barrel under
    // Turret under the root, path goes from "Barrel" to "Turret/Barrel", and the root's own name
    // is left out. Without a scope the walk continues to the topmost parent and includes its name.
    for (const Transform* t = go->transform(); t != nullptr; t = t->parent()) {
        if (root != nullptr && t == root->transform()) break;
        path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    }
    return path;
}

}  // namespace detail

}  // namespace engine
