/*
 * Maps a C++ field type to the ValueType that reads, writes and remaps it. ValueTypeOf<V> tests V
 * at compile time, from exact types through enums and containers to pointers and records, and
 * returns a static instance. Container types call ValueTypeOf again for their elements, so nested
 * fields are handled by recursion. Enum and reference types do only the typed casts here and pass
 * the rest to the non-template functions in detail. References by path and event calls are the
 * kinds that need remapping after a clone; lists and records pass the question on to what they
 * hold.
 */
#pragma once

// The value types of the generic kinds of field (lists, fixed lists, enumerations and flag
// sets, records, references to data assets, templates, loaded assets and objects by path,
// widgets' events) and ValueTypeOf<V>, which picks the one for a C++ field type. A part of the
// reflection: include engine/content/TypeBuilder.h, which brings it with the builder.

#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/Describe.h"
#include "engine/content/EnumDescription.h"
#include "engine/content/JsonPath.h"
#include "engine/content/PersistentEvent.h"
#include "engine/content/TypeDescription.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// Declared ahead of its definition because the list types below call it for their elements, while
// the definition in turn needs those list types to be complete.
template <class V>
const ValueType& ValueTypeOf();

namespace detail {
// These traits recognise template instances, which std::is_same cannot do without knowing the
// arguments. The primary template says no and the partial specialisation says yes.
template <class V>
struct IsVector : std::false_type {};
template <class V, class A>
struct IsVector<std::vector<V, A>> : std::true_type {};
template <class V>
struct IsPersistentEvent : std::false_type {};
template <class... A>
struct IsPersistentEvent<PersistentEvent<A...>> : std::true_type {};
template <class V>
struct IsArray : std::false_type {};
template <class V, size_t N>
struct IsArray<std::array<V, N>> : std::true_type {};
// Also gives the referenced type, so ObjectRefType can treat both spellings alike: Target is
// Transform for Ref<Transform> and for Transform*.
template <class V>
struct IsRef : std::false_type {
    using Target = std::remove_pointer_t<V>;
};
template <class V>
struct IsRef<Ref<V>> : std::true_type {
    using Target = V;
};
// Depends on V so that the static_assert using it fires only when that branch is instantiated. A
// plain false could be rejected as soon as the template is parsed.
template <class V>
inline constexpr bool kAlwaysFalse = false;

// A type can be described by a static member or by a free function, which is found through the
// namespace of T by way of the TypeBuilder<T> argument. Either one makes it Describable.
template <class T>
concept HasMemberDescribe = requires(TypeBuilder<T>& b) { T::Describe(b); };
template <class T>
concept HasFreeDescribe = requires(TypeBuilder<T>& b) { Describe(b); };
template <class T>
concept Describable = HasMemberDescribe<T> || HasFreeDescribe<T>;
// The argument's value is irrelevant; its type selects the DescribeEnum overload. The return type
// must be exactly a const reference, as EnumValueType hands out its address.
template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(E e) {
    { DescribeEnum(e) } -> std::same_as<const EnumDescription&>;
};

// typeid names are mangled on some compilers, so they are demangled before they appear in value
// type names and error messages.
template <class T>
std::string TypeName() {
    return Demangle(typeid(T).name());
}
}  // namespace detail

namespace detail {
// The shared halves of the persistent event's value type (PersistentEventType.cpp).
void ReadPersistentCalls(const json::Value& v, const std::string& path, ReadContext& ctx, CallKind eventValue,
                         std::vector<PersistentCall>& out);
json::Value WritePersistentCalls(const std::vector<PersistentCall>& calls, const WriteContext& ctx);
void RemapPersistentCalls(std::vector<PersistentCall>& calls, const CloneMap& map);
}  // namespace detail

// ---- value types of the generic kinds ----------------------------------------------------

template <class V>
class ListValueType final : public ValueType {
    using E = typename V::value_type;

public:
    // Nested lists build up their name, as in "list of list of int". This asks for the element
    // type while the list's own static is still being constructed, so an element's constructor
    // must not ask for the same list again.
    ListValueType() : ValueType(ValueKind::List, "list of " + ValueTypeOf<E>().name()) {}

    void Read(const json::Value& v, const std::string& path, void* dst, ReadContext& ctx) const override {
        if (!v.isArray()) {
            ctx.Error(v, path, ExpectedFound("an array", v));
            return;
        }
        V& list = *static_cast<V*>(dst);
        const json::Array& items = v.asArray();
        const ValueType& et = ValueTypeOf<E>();
        // Clearing before resizing makes each element start from its default rather than from what
        // the list held before. An element that fails to read therefore usually stays at its
        // default, and the list still gets the full length. If the JSON is not an array, the old
        // list is kept.
        list.clear();
        list.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            if constexpr (std::is_same_v<E, bool>) {  // std::vector<bool> has no addressable elements
                // The element reader needs a real bool to point at, so the value goes through a
                // local. Starting from false gives a failed element a defined value.
                bool b = false;
                et.Read(items[i], JsonPathIndex(path, i), &b, ctx);
                list[i] = b;
            } else {
                // The address is valid only because the list already has its final size; growing
                // it inside the loop could move the elements.
                et.Read(items[i], JsonPathIndex(path, i), &list[i], ctx);
            }
        }
    }
    json::Value Write(const void* src, const WriteContext& ctx) const override {
        const V& list = *static_cast<const V*>(src);
        json::Value out = json::Value::MakeArray();
        for (size_t i = 0; i < list.size(); ++i) {
            if constexpr (std::is_same_v<E, bool>) {
                out.Append(json::Value(static_cast<bool>(list[i])));
            } else {
                out.Append(ValueTypeOf<E>().Write(&list[i], ctx));
            }
        }
        return out;
    }
    bool HasObjectRefs() const override { return ValueTypeOf<E>().HasObjectRefs(); }
    void Remap(void* value, const CloneMap& map) const override {
        // A bool holds no reference, and a vector<bool> cannot be walked by E&, so this case
        // compiles to nothing.
        if constexpr (!std::is_same_v<E, bool>) {
            const ValueType& et = ValueTypeOf<E>();
            for (E& e : *static_cast<V*>(value)) et.Remap(&e, map);
        }
    }
    const ValueType* element() const override { return &ValueTypeOf<E>(); }
};

// std::array<E, N>: a list of exactly N values (the two ends of a line).
template <class V>
class FixedListValueType final : public ValueType {
    using E = typename V::value_type;
    // The length comes from the type, so it also shows in the name: std::array<Vector2, 2> is a
    // "list of 2 Vector2".
    static constexpr size_t N = std::tuple_size_v<V>;

public:
    FixedListValueType()
        : ValueType(ValueKind::List, "list of " + std::to_string(N) + " " + ValueTypeOf<E>().name()) {}

    void Read(const json::Value& v, const std::string& path, void* dst, ReadContext& ctx) const override {
        if (!v.isArray()) {
            ctx.Error(v, path, ExpectedFound("an array", v));
            return;
        }
        const json::Array& items = v.asArray();
        // The count must match exactly and is checked before anything is written, so a wrong
        // length leaves the whole array as it was.
        if (items.size() != N) {
            ctx.Error(v, path, "expected " + std::to_string(N) + " values, found " + std::to_string(items.size()));
            return;
        }
        V& list = *static_cast<V*>(dst);
        // Elements are read in place without a reset, so one that fails to read keeps its earlier
        // value, unlike in ListValueType.
        for (size_t i = 0; i < N; ++i) ValueTypeOf<E>().Read(items[i], JsonPathIndex(path, i), &list[i], ctx);
    }
    json::Value Write(const void* src, const WriteContext& ctx) const override {
        const V& list = *static_cast<const V*>(src);
        json::Value out = json::Value::MakeArray();
        for (const E& e : list) out.Append(ValueTypeOf<E>().Write(&e, ctx));
        return out;
    }
    bool HasObjectRefs() const override { return ValueTypeOf<E>().HasObjectRefs(); }
    void Remap(void* value, const CloneMap& map) const override {
        for (E& e : *static_cast<V*>(value)) ValueTypeOf<E>().Remap(&e, map);
    }
    const ValueType* element() const override { return &ValueTypeOf<E>(); }
};

// A widget's event with calls bound in content: a list of {target, component, method, argument}.
template <class V>
class PersistentEventValueType final : public ValueType {
public:
    PersistentEventValueType() : ValueType(ValueKind::List, "list of calls") {}

    void Read(const json::Value& v, const std::string& path, void* dst, ReadContext& ctx) const override {
        // Only the calls member is passed on, which lets one non-template function serve events of
        // all argument types. valueKind() tells it what kind of value the event itself supplies.
        detail::ReadPersistentCalls(v, path, ctx, V::valueKind(), static_cast<V*>(dst)->calls);
    }
    json::Value Write(const void* src, const WriteContext& ctx) const override {
        return detail::WritePersistentCalls(static_cast<const V*>(src)->calls, ctx);
    }
    // Answers true without looking at the calls, since their targets are objects that a clone has
    // to replace with its own.
    bool HasObjectRefs() const override { return true; }
    void Remap(void* value, const CloneMap& map) const override {
        detail::RemapPersistentCalls(static_cast<V*>(value)->calls, map);
    }
};

// Carries values as int64_t so that one pair of functions in detail serves all enumerations. The
// description decides whether the kind is Flags or Enum. E{} is passed only to pick the overload.
template <class E>
class EnumValueType final : public ValueType {
public:
    EnumValueType()
        : ValueType(DescribeEnum(E{}).isFlags() ? ValueKind::Flags : ValueKind::Enum, DescribeEnum(E{}).name()) {}

    void Read(const json::Value& v, const std::string& path, void* dst, ReadContext& ctx) const override {
        int64_t value = 0;
        // The field is written only on success, so an unknown name keeps the old value. The number
        // goes back through the underlying type before it becomes E.
        if (detail::ReadEnumValue(DescribeEnum(E{}), v, path, ctx, value)) {
            *static_cast<E*>(dst) = static_cast<E>(static_cast<std::underlying_type_t<E>>(value));
        }
    }
    json::Value Write(const void* src, const WriteContext&) const override {
        return detail::WriteEnumValue(DescribeEnum(E{}),
                                      static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(*static_cast<const E*>(src))));
    }
    const EnumDescription* enumeration() const override { return &DescribeEnum(E{}); }
};

// Hands a nested struct to its TypeDescription, which reads, writes and remaps the fields one by
// one. It keeps no pointer to the description, so constructing this type does not require the
// description to exist.
template <class V>
class RecordValueType final : public ValueType {
public:
    RecordValueType() : ValueType(ValueKind::Record, detail::TypeName<V>()) {}

    // The description is fetched on use, not here: a record may hold a list of itself.
    void Read(const json::Value& v, const std::string& path, void* dst, ReadContext& ctx) const override {
        TypeDescription::Of<V>().ReadFields(v, path, dst, ctx);
    }
    json::Value Write(const void* src, const WriteContext& ctx) const override {
        return TypeDescription::Of<V>().WriteFields(src, ctx);
    }
    bool HasObjectRefs() const override { return TypeDescription::Of<V>().HasObjectRefs(); }
    void Remap(void* value, const CloneMap& map) const override { TypeDescription::Of<V>().RemapFields(value, map); }
    const TypeDescription* record() const override { return &TypeDescription::Of<V>(); }
};

// Holds a const T* to a shared asset. HasObjectRefs stays false, so a clone keeps pointing at the
// same asset as its source. A failed read sets the pointer to null instead of keeping the old one.
template <class T>
class DataAssetRefType final : public ValueType {
public:
    DataAssetRefType() : ValueType(ValueKind::DataAssetRef, detail::TypeName<T>()) {}

    void Read(const json::Value& v, const std::string& path, void* dst, ReadContext& ctx) const override {
        const DataAsset* found = nullptr;
        // The result is not needed because found is null after a null id and after an error. The
        // lambda captures nothing, so it converts to the plain function pointer that the
        // non-template function takes.
        detail::ReadDataAssetRef(
            v, path, ctx, name().c_str(), [](const DataAsset* a) { return dynamic_cast<const T*>(a) != nullptr; },
            found);
        *static_cast<const T**>(dst) = dynamic_cast<const T*>(found);
    }
    json::Value Write(const void* src, const WriteContext& ctx) const override {
        const T* p = *static_cast<const T* const*>(src);
        // The pointer is converted to DataAsset* before it turns into const void*. With multiple
        // inheritance the two addresses can differ, and the lookup is made under
        // typeid(DataAsset), not under T.
        return detail::WriteAssetId(static_cast<const DataAsset*>(p), typeid(DataAsset), ctx);
    }
};

// The JSON holds the template's id, but the field points at the object or component wanted from
// its root. Like a data asset reference, it is shared by clones and not remapped.
template <class T>
class TemplateRefType final : public ValueType {
public:
    TemplateRefType() : ValueType(ValueKind::TemplateRef, "template with " + detail::TypeName<T>()) {}

    void Read(const json::Value& v, const std::string& path, void* dst, ReadContext& ctx) const override {
        const T*& out = *static_cast<const T**>(dst);
        out = nullptr;
        const GameObject* root = nullptr;
        // False means an error that has already been reported, while true with a null root means
        // the JSON was null. In both cases the field stays null.
        if (!detail::ReadTemplateRef(v, path, ctx, root) || root == nullptr) return;
        if constexpr (std::is_same_v<T, GameObject>) {
            out = root;
        } else if constexpr (std::is_same_v<T, Transform>) {
            out = root->transform();
        } else {
            // A template that exists but lacks the component on its root leaves the field null and
            // gets its own message, since the id itself was right.
            out = root->GetComponent<T>();
            if (out == nullptr) detail::ReportTemplateWithoutComponent(v, path, ctx, detail::TypeName<T>());
        }
    }
    json::Value Write(const void* src, const WriteContext& ctx) const override {
        const T* p = *static_cast<const T* const*>(src);
        const GameObject* go = nullptr;
        if constexpr (std::is_same_v<T, GameObject>) go = p;
        else if (p != nullptr) go = p->gameObject();
        return detail::WriteAssetId(go, typeid(GameObject), ctx);
    }
};

template <class T>
class AssetRefType final : public ValueType {
public:
    AssetRefType() : ValueType(ValueKind::AssetRef, detail::TypeName<T>()) {}

    void Read(const json::Value& v, const std::string& path, void* dst, ReadContext& ctx) const override {
        const void* found = nullptr;
        // The asset comes back as an untyped pointer, so the cast below is right only if the
        // lookup by typeid(T) returns a pointer to exactly T. Failure and null both leave found
        // null, and the field is cleared.
        detail::ReadAssetRef(v, path, ctx, typeid(T), name(), found);
        *static_cast<const T**>(dst) = static_cast<const T*>(found);
    }
    json::Value Write(const void* src, const WriteContext& ctx) const override {
        return detail::WriteAssetId(*static_cast<const T* const*>(src), typeid(T), ctx);
    }
};

// Ref<T> or T*: an object of the same template or scene, written as a path.
template <class V>
class ObjectRefType final : public ValueType {
    using T = typename detail::IsRef<V>::Target;

public:
    ObjectRefType()
        : ValueType(ValueKind::ObjectRef,
                    detail::IsRef<V>::value ? "Ref<" + detail::TypeName<T>() + ">" : detail::TypeName<T>() + "*") {}

    void Read(const json::Value& v, const std::string& path, void* dst, ReadContext& ctx) const override {
        V& out = *static_cast<V*>(dst);
        // Cleared first, so each early return below leaves an empty reference rather than the
        // previous target.
        out = nullptr;
        GameObject* go = nullptr;
        if (!detail::ReadObjectPath(v, path, ctx, go) || go == nullptr) return;
        T* target;
        if constexpr (std::is_same_v<T, GameObject>) {
            target = go;
        } else if constexpr (std::is_same_v<T, Transform>) {
            target = go->transform();
        } else {
            // The path names an object, and T picks the component on it. If there is none, the
            // path was good but the field stays null, and the message names the type.
            target = go->GetComponent<T>();
            if (target == nullptr) {
                detail::ReportMissingComponent(v, path, ctx, detail::TypeName<T>());
                return;
            }
        }
        out = target;
    }
    json::Value Write(const void* src, const WriteContext& ctx) const override {
        const T* p;
        if constexpr (detail::IsRef<V>::value) p = static_cast<const V*>(src)->get();
        else p = *static_cast<const V*>(src);
        const GameObject* go = nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            go = p;
        } else if (p != nullptr) {
            // T need only be polymorphic, so it may be an interface that does not derive from
            // Component. The cast crosses over to the component behind it; if there is none, go
            // stays null and null is written.
            if (auto* c = dynamic_cast<const Component*>(p)) go = c->gameObject();
        }
        return detail::WriteObjectPath(go, ctx);
    }
    bool HasObjectRefs() const override { return true; }
    // Works on the stored field itself, so the clone's copy is redirected and not the source's.
    // The overload of map.Remap follows from V being a Ref or a raw pointer.
    void Remap(void* value, const CloneMap& map) const override { map.Remap(*static_cast<V*>(value)); }
};

// The value type of a C++ field type; a compile error names what cannot be described.
template <class V>
const ValueType& ValueTypeOf() {
    // Exact types are tested first, so a built-in type never reaches the broader tests below. Only
    // the chosen branch is instantiated, and V must match exactly: a long or a const int finds no
    // branch among the numbers.
    if constexpr (std::is_same_v<V, bool>) {
        return BoolValueType();
    } else if constexpr (std::is_same_v<V, int>) {
        return IntValueType();
    } else if constexpr (std::is_same_v<V, float>) {
        return FloatValueType();
    } else if constexpr (std::is_same_v<V, double>) {
        return DoubleValueType();
    } else if constexpr (std::is_same_v<V, std::string>) {
        return StringValueType();
    } else if constexpr (std::is_same_v<V, Vector2>) {
        return Vector2ValueType();
    } else if constexpr (std::is_same_v<V, Vector3>) {
        return Vector3ValueType();
    } else if constexpr (std::is_same_v<V, Color>) {
        return ColorValueType();
    } else if constexpr (std::is_same_v<V, LayerMask>) {
        return LayerMaskValueType();
    } else if constexpr (std::is_enum_v<V>) {
        static_assert(detail::DescribedEnum<V>, "describe the enumeration with WIGHTMOOR_ENUM or WIGHTMOOR_FLAGS");
        // One instance exists per V, created on the first call, so callers may keep the returned
        // reference and compare addresses.
        static const EnumValueType<V> type;
        return type;
    } else if constexpr (detail::IsVector<V>::value) {
        static const ListValueType<V> type;
        return type;
    } else if constexpr (detail::IsPersistentEvent<V>::value) {
        static const PersistentEventValueType<V> type;
        return type;
    } else if constexpr (detail::IsArray<V>::value) {
        static const FixedListValueType<V> type;
        return type;
    } else if constexpr (detail::IsRef<V>::value) {
        static const ObjectRefType<V> type;
        return type;
    } else if constexpr (std::is_pointer_v<V>) {
        using P = std::remove_pointer_t<V>;
        // Constness decides the meaning of a pointer: const T* refers to something looked up by
        // id, while T* refers to an object in the same template or scene by path.
        if constexpr (std::is_const_v<P>) {
            using T = std::remove_const_t<P>;
            // DataAsset is tested before Object, so a type derived from both would count as a data
            // asset. Types derived from neither are looked up as loaded assets. T must be a
            // complete type here, or its base classes cannot be tested.
            if constexpr (std::is_base_of_v<DataAsset, T>) {
                static const DataAssetRefType<T> type;
                return type;
            } else if constexpr (std::is_base_of_v<Object, T>) {
                static const TemplateRefType<T> type;
                return type;
            } else {
                static const AssetRefType<T> type;
                return type;
            }
        } else {
            // ObjectRefType::Write uses dynamic_cast on the pointer, which needs a polymorphic
            // type. The check also catches a plain asset type whose const was forgotten.
            static_assert(std::is_polymorphic_v<P>,
                          "T* names an object of the same template or scene; an asset is const T*");
            static const ObjectRefType<V> type;
            return type;
        }
    } else if constexpr (detail::Describable<V>) {
        // Records come after the other kinds, so a type that matches an earlier branch is handled
        // there even if it also has a Describe.
        static const RecordValueType<V> type;
        return type;
    } else {
        static_assert(detail::kAlwaysFalse<V>, "this field type cannot be described (give it a Describe?)");
    }
}

}  // namespace engine
