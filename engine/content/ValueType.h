#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/ReadContext.h"
#include "engine/io/Json.h"

namespace engine {

class AssetDatabase;
class CloneMap;
class DataAsset;
class EnumDescription;
class GameObject;
class Object;
class TypeDescription;

// The kinds of values a described field can hold.
enum class ValueKind {
    Bool, Int, Float, String, Enum, Flags, Vector2, Vector3, Color, LayerMask,
    List,          // std::vector of any kind
    Record,        // a plain struct with its own Describe
    DataAssetRef,  // const SO_X*: a data asset by id
    TemplateRef,   // const GameObject* or const SomeComponent*: a template's prototype by id
    AssetRef,      // const Sprite*, const SpriteSheet*, a clip...: a loaded asset by id
    ObjectRef,     // Ref<T> or T*: an object or component of the same template or scene by path
};

// What writing a value back to JSON needs: the database (to name assets by id) and the scope
// that paths are written relative to.
struct WriteContext {
    const AssetDatabase* db = nullptr;
    const ObjectScope* scope = nullptr;
};

// How one C++ type of field value is read from JSON, written back, and pointed at a clone.
// There is one instance per C++ type, made by the reflection (see TypeBuilder).
class ValueType {
public:
    ValueType(ValueKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
    virtual ~ValueType() = default;
    ValueType(const ValueType&) = delete;
    ValueType& operator=(const ValueType&) = delete;

    ValueKind kind() const { return kind_; }
    // "float", "list of CircleStats", "SO_Unit", "Ref<Transform>"...
    const std::string& name() const { return name_; }

    // Reads the JSON value into the C++ value at dst; reports what is wrong through ctx and
    // leaves dst as it was (or partly read) then.
    virtual void Read(const json::Value& v, const std::string& path, void* dst, ReadContext& ctx) const = 0;
    virtual json::Value Write(const void* src, const WriteContext& ctx) const = 0;
    // True when values of this type may hold references to objects by path (which a clone
    // must point at its own objects).
    virtual bool HasObjectRefs() const { return false; }
    virtual void Remap(void* /*value*/, const CloneMap& /*map*/) const {}

    virtual const ValueType* element() const { return nullptr; }          // List
    virtual const TypeDescription* record() const { return nullptr; }     // Record
    virtual const EnumDescription* enumeration() const { return nullptr; }  // Enum, Flags

private:
    ValueKind kind_;
    std::string name_;
};

// The built-in value types.
const ValueType& BoolValueType();
const ValueType& IntValueType();
const ValueType& FloatValueType();
const ValueType& DoubleValueType();
const ValueType& StringValueType();
const ValueType& Vector2ValueType();
const ValueType& Vector3ValueType();
const ValueType& ColorValueType();
const ValueType& LayerMaskValueType();

namespace detail {
// Shared, non-template halves of the generic value types (see TypeBuilder.h).
bool ReadEnumValue(const EnumDescription& e, const json::Value& v, const std::string& path, ReadContext& ctx,
                   int64_t& out);
json::Value WriteEnumValue(const EnumDescription& e, int64_t value);

// Resolves an asset id (or null) for a reference field. `accepts` says whether a found asset
// has the field's type; `typeName` names that type in messages. Returns false on a problem.
bool ReadDataAssetRef(const json::Value& v, const std::string& path, ReadContext& ctx, const char* typeName,
                      bool (*accepts)(const DataAsset*), const DataAsset*& out);
bool ReadTemplateRef(const json::Value& v, const std::string& path, ReadContext& ctx, const GameObject*& out);
bool ReadAssetRef(const json::Value& v, const std::string& path, ReadContext& ctx, std::type_index type,
                  const std::string& typeName, const void*& out);
// Resolves a path in the reader's scope to an object; false (with a problem) when it names none.
bool ReadObjectPath(const json::Value& v, const std::string& path, ReadContext& ctx, GameObject*& out);
void ReportMissingComponent(const json::Value& v, const std::string& path, ReadContext& ctx,
                            const std::string& typeName);
void ReportTemplateWithoutComponent(const json::Value& v, const std::string& path, ReadContext& ctx,
                                    const std::string& typeName);

json::Value WriteAssetId(const void* asset, std::type_index type, const WriteContext& ctx);
json::Value WriteObjectPath(const GameObject* go, const WriteContext& ctx);
}  // namespace detail

}  // namespace engine
