#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/FieldRange.h"
#include "engine/content/PersistentEvent.h"
#include "engine/content/ValueType.h"

namespace engine {

class Component;
struct TypeInfo;

// Reaches one field of an object whose address is given as void* (the described type).
class FieldAccess {
public:
    virtual ~FieldAccess() = default;
    virtual void Read(void* object, const json::Value& v, const std::string& path, ReadContext& ctx) const = 0;
    virtual json::Value Write(const void* object, const WriteContext& ctx) const = 0;
    virtual void Remap(void* object, const CloneMap& map) const = 0;
};

// A method content may call (a bound call of a widget's event): its name, what it takes, and how
// to call it on an object of the described type (given as void*). The value passed has the
// method's kind.
struct MethodDescription {
    std::string name;
    CallKind parameter = CallKind::None;
    std::function<void(void* object, const CallValue& argument)> invoke;
};

struct FieldDescription {
    std::string name;
    const ValueType* type = nullptr;
    std::shared_ptr<const FieldAccess> access;
    std::optional<FieldRange> range;  // a number field: the values it may take
    bool required = false;           // a reference field: null is a problem
};

// What the content layer knows about one described type (a component, a data asset or a plain
// record): its name, its fields (its base's first, in the order they were described) and how to
// make one. Built once per type from its Describe; see TypeBuilder.
class TypeDescription {
public:
    enum class Role { Record, Component, DataAsset };

    const std::string& name() const { return name_; }
    Role role() const { return role_; }
    bool isAbstract() const { return abstract_; }
    const TypeDescription* base() const { return base_; }
    const std::vector<FieldDescription>& fields() const { return fields_; }
    const FieldDescription* FindField(std::string_view name) const;
    // The methods content may call (its base's first); FindMethod gives null for an unknown name.
    const std::vector<MethodDescription>& methods() const { return methods_; }
    const MethodDescription* FindMethod(std::string_view name) const;
    // True when this type is (or derives from) the other, by described bases.
    bool IsA(const TypeDescription& other) const;

    // Components: the engine's type information (to add one to a game object).
    const TypeInfo* typeInfo() const { return typeInfo_; }
    // The object as the described type, from its component or data asset base.
    void* FromComponent(Component* c) const { return fromComponent_(c); }
    void* FromDataAsset(DataAsset* a) const { return fromDataAsset_(a); }
    // Data assets: a new default one (null for abstract types).
    std::unique_ptr<DataAsset> CreateDataAsset() const { return createDataAsset_ ? createDataAsset_() : nullptr; }

    // Reads the members of a JSON object into the fields of the object (of this type). Members
    // named in `skip` are left to the caller; every other member must name a field. A number
    // outside its field's range, or null in a required field, is a problem; the field keeps
    // its value.
    void ReadFields(const json::Value& v, const std::string& path, void* object, ReadContext& ctx,
                    std::initializer_list<std::string_view> skip = {}) const;
    // All fields as a JSON object.
    json::Value WriteFields(const void* object, const WriteContext& ctx) const;
    // Points references by path at the clone's objects.
    void RemapFields(void* object, const CloneMap& map) const;
    bool HasObjectRefs() const;

    template <class T>
    static const TypeDescription& Of();  // defined in TypeBuilder.h

private:
    template <class T>
    friend class TypeBuilder;
    TypeDescription() = default;

    std::string name_;
    Role role_ = Role::Record;
    bool abstract_ = false;
    const TypeDescription* base_ = nullptr;
    std::vector<FieldDescription> fields_;
    std::vector<MethodDescription> methods_;
    const TypeInfo* typeInfo_ = nullptr;
    void* (*fromComponent_)(Component*) = nullptr;
    void* (*fromDataAsset_)(DataAsset*) = nullptr;
    std::unique_ptr<DataAsset> (*createDataAsset_)() = nullptr;
    mutable int hasObjectRefs_ = -1;  // -1 not yet known; 2 while being worked out (recursive records)
    mutable std::vector<const FieldAccess*> remapFields_;
};

}  // namespace engine
