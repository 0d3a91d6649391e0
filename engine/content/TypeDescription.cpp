#include "engine/content/TypeDescription.h"

#include "engine/content/JsonPath.h"

namespace engine {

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
            ctx.Error(m.second, fieldPath, name_ + " has no field \"" + m.first + "\"");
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
    if (!HasObjectRefs()) return;
    for (const FieldAccess* f : remapFields_) f->Remap(object, map);
}

}  // namespace engine
