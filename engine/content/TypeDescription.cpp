/*
 * Reads, writes and remaps the fields of a described object by walking its list of fields and
 * handing each value to that field's access object. Reading goes from the JSON members to the
 * fields, so a field the JSON does not mention keeps its value, while writing goes from the fields
 * to the JSON and puts out every one. Remapping uses a shorter list, worked out on first use and
 * then kept.
 */
#include "engine/content/TypeDescription.h"

#include <cmath>
#include <cstdio>

#include "engine/content/JsonPath.h"

namespace engine {

namespace {
// A float field holds the value as a float: its range is compared the same way, so an end
// written as 0.1 is in the range that 0.1f ends.
bool InRange(const FieldDescription& f, double value) {
    if (f.type->kind() != ValueKind::Float) return f.range->Contains(value);
    const auto v = static_cast<float>(value);
    return v >= static_cast<float>(f.range->min) && v <= static_cast<float>(f.range->max);
}

std::string RangeEnd(double end) {
    // Whole numbers skip %g, which keeps six significant digits and would turn 1234567 into
    // 1.23457e+06. The limit of 1e15 keeps the cast within long long; larger ends and infinities
    // go to %g.
    if (std::floor(end) == end && std::fabs(end) < 1e15) return std::to_string(static_cast<long long>(end));
    char text[32];
    std::snprintf(text, sizeof text, "%g", end);  // ends are often floats: 0.01, not 0.009999999776
    return text;
}
}  // namespace

const FieldDescription* TypeDescription::FindField(std::string_view name) const {
    for (const FieldDescription& f : fields_) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

const MethodDescription* TypeDescription::FindMethod(std::string_view name) const {
    for (const MethodDescription& m : methods_) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

bool TypeDescription::IsA(const TypeDescription& other) const {
    // Types are compared by address, which works because TypeDescription::Of keeps one description
    // per type. The walk starts at this type, so a type counts as itself.
    for (const TypeDescription* t = this; t != nullptr; t = t->base_) {
        if (t == &other) return true;
    }
    return false;
}

void TypeDescription::ReadFields(const json::Value& v, const std::string& path, void* object, ReadContext& ctx,
                                 std::initializer_list<std::string_view> skip) const {
    if (!ctx.CheckObject(v, path)) return;
    const json::Object& members = v.asObject();
    for (const json::Member& m : members) {
        bool skipped = false;
        for (std::string_view s : skip) skipped = skipped || s == m.first;
        if (skipped) continue;
        std::string fieldPath = JsonPathKey(path, m.first);
        const FieldDescription* f = FindField(m.first);
        if (f == nullptr) {
            // A problem skips just this member, so one pass can report several.
            ctx.Error(m.second, fieldPath, name_ + " has no field \"" + m.first + "\"");
            continue;
        }
        // A value that is not a number passes this check and is left to the field's own Read. With
        // a range of 0 to 1, 1.5 gives "must be between 0 and 1 (found 1.5)".
        if (f->range && m.second.isNumber() && !InRange(*f, m.second.asNumber())) {
            ctx.Error(m.second, fieldPath,
                      "must be between " + RangeEnd(f->range->min) + " and " + RangeEnd(f->range->max) + " (found " +
                          json::Write(m.second, {.pretty = false}) + ")");
            continue;
        }
        if (f->required && m.second.isNull()) {
            ctx.Error(m.second, fieldPath, "null where " + WithArticle(f->type->name()) + " is required");
            continue;
        }
        f->access->Read(object, m.second, fieldPath, ctx);
    }
}

json::Value TypeDescription::WriteFields(const void* object, const WriteContext& ctx) const {
    json::Value out = json::Value::MakeObject();
    for (const FieldDescription& f : fields_) out.Set(f.name, f.access->Write(object, ctx));
    return out;
}

bool TypeDescription::HasObjectRefs() const {
    // A record that holds itself (in a list) is walked to be safe; the outer call decides.
    if (hasObjectRefs_ == 2) return true;
    if (hasObjectRefs_ >= 0) return hasObjectRefs_ == 1;
    hasObjectRefs_ = 2;
    std::vector<const FieldAccess*> remap;
    for (const FieldDescription& f : fields_) {
        if (f.type->HasObjectRefs()) remap.push_back(f.access.get());
    }
    remapFields_ = std::move(remap);
    hasObjectRefs_ = remapFields_.empty() ? 0 : 1;
    return hasObjectRefs_ == 1;
}

void TypeDescription::RemapFields(void* object, const CloneMap& map) const {
    // This call also fills remapFields_, so it has to come before the loop.
    if (!HasObjectRefs()) return;
    for (const FieldAccess* f : remapFields_) f->Remap(object, map);
}

}  // namespace engine
