#pragma once

// Reflection: how a type whose fields come from content describes them, once.
//
//   struct CircleStats {                       // a plain record
//       float minSize = 1, maxSize = 1;
//       static void Describe(engine::TypeBuilder<CircleStats>& t) {
//           t.Field("minSize", &CircleStats::minSize).Field("maxSize", &CircleStats::maxSize);
//       }
//   };
//   class SO_SummoningCircle : public engine::DataAsset {   // a data asset
//   public:
//       const engine::Sprite* CircleSprite = nullptr;        // const X*: an asset by id
//       const SO_Unit* MinionToSummon = nullptr;
//       std::vector<CircleStats> StatsLeveledList;
//       static void Describe(engine::TypeBuilder<SO_SummoningCircle>& t);
//   };
//   class AttackSystem_Projectile : public AttackSystem {    // a component with a described base
//   public:
//       const Projectile* ProjectileType = nullptr;  // const component*: a template by id
//       engine::Ref<engine::Transform> LaunchPoint;  // Ref<T> or T*: an object of the same tree
//       static void Describe(engine::TypeBuilder<AttackSystem_Projectile>& t) {
//           t.Base<AttackSystem>()
//            .Field("ProjectileType", &AttackSystem_Projectile::ProjectileType)
//            .Field("LaunchPoint", &AttackSystem_Projectile::LaunchPoint);
//       }
//   };
//   // once at start-up: types.Register<SO_SummoningCircle>(); types.Register<AttackSystem_Projectile>();
//
// A type that cannot carry a static member (another module's class) may instead have a free
// `void Describe(engine::TypeBuilder<X>&)` in its namespace; private state is reached with
// Property(name, getter, setter).
//
// Field types: bool, int, float, double, std::string, enumerations and flag sets described with
// WIGHTMOOR_ENUM / WIGHTMOOR_FLAGS, Vector2, Vector3, Color, LayerMask, std::vector of any of
// these, std::array<X, N> (exactly N values), plain records with a Describe, `const SO_X*`
// (data asset), `const GameObject*` or `const SomeComponent*` (a template: its prototype's root
// or that component on it), `const Sprite*` / `const SpriteSheet*` / any type an asset loader
// produces, `Ref<T>` or `T*` for an object or component of the same template or scene, by path,
// and PersistentEvent<...> (a widget's event: calls bound in content, see PersistentEvent.h).
// Methods that bound calls may name are described with Method (see TypeBuilder::Method).

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/content/DataAsset.h"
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

template <class T>
class TypeBuilder;

template <class V>
const ValueType& ValueTypeOf();

namespace detail {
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
template <class V>
struct IsRef : std::false_type {
    using Target = std::remove_pointer_t<V>;
};
template <class V>
struct IsRef<Ref<V>> : std::true_type {
    using Target = V;
};
template <class V>
inline constexpr bool kAlwaysFalse = false;

template <class T>
concept HasMemberDescribe = requires(TypeBuilder<T>& b) { T::Describe(b); };
template <class T>
concept HasFreeDescribe = requires(TypeBuilder<T>& b) { Describe(b); };
template <class T>
concept Describable = HasMemberDescribe<T> || HasFreeDescribe<T>;
template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(E e) {
    { DescribeEnum(e) } -> std::same_as<const EnumDescription&>;
};

template <class T>
std::string TypeName() {
    return Demangle(typeid(T).name());
}

template <class T>
void RemapComponentFields(Component& c, const CloneMap& map);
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
    ListValueType() : ValueType(ValueKind::List, "list of " + ValueTypeOf<E>().name()) {}

    void Read(const json::Value& v, const std::string& path, void* dst, ReadContext& ctx) const override {
        if (!v.isArray()) {
            ctx.Error(v, path, ExpectedFound("an array", v));
            return;
        }
        V& list = *static_cast<V*>(dst);
        const json::Array& items = v.asArray();
        const ValueType& et = ValueTypeOf<E>();
        list.clear();
        list.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            if constexpr (std::is_same_v<E, bool>) {  // std::vector<bool> has no addressable elements
                bool b = false;
                et.Read(items[i], JsonPathIndex(path, i), &b, ctx);
                list[i] = b;
            } else {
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
        if (items.size() != N) {
            ctx.Error(v, path, "expected " + std::to_string(N) + " values, found " + std::to_string(items.size()));
            return;
        }
        V& list = *static_cast<V*>(dst);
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
        detail::ReadPersistentCalls(v, path, ctx, V::valueKind(), static_cast<V*>(dst)->calls);
    }
    json::Value Write(const void* src, const WriteContext& ctx) const override {
        return detail::WritePersistentCalls(static_cast<const V*>(src)->calls, ctx);
    }
    bool HasObjectRefs() const override { return true; }
    void Remap(void* value, const CloneMap& map) const override {
        detail::RemapPersistentCalls(static_cast<V*>(value)->calls, map);
    }
};

template <class E>
class EnumValueType final : public ValueType {
public:
    EnumValueType()
        : ValueType(DescribeEnum(E{}).isFlags() ? ValueKind::Flags : ValueKind::Enum, DescribeEnum(E{}).name()) {}

    void Read(const json::Value& v, const std::string& path, void* dst, ReadContext& ctx) const override {
        int64_t value = 0;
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

template <class T>
class DataAssetRefType final : public ValueType {
public:
    DataAssetRefType() : ValueType(ValueKind::DataAssetRef, detail::TypeName<T>()) {}

    void Read(const json::Value& v, const std::string& path, void* dst, ReadContext& ctx) const override {
        const DataAsset* found = nullptr;
        detail::ReadDataAssetRef(
            v, path, ctx, name().c_str(), [](const DataAsset* a) { return dynamic_cast<const T*>(a) != nullptr; },
            found);
        *static_cast<const T**>(dst) = dynamic_cast<const T*>(found);
    }
    json::Value Write(const void* src, const WriteContext& ctx) const override {
        const T* p = *static_cast<const T* const*>(src);
        return detail::WriteAssetId(static_cast<const DataAsset*>(p), typeid(DataAsset), ctx);
    }
};

template <class T>
class TemplateRefType final : public ValueType {
public:
    TemplateRefType() : ValueType(ValueKind::TemplateRef, "template with " + detail::TypeName<T>()) {}

    void Read(const json::Value& v, const std::string& path, void* dst, ReadContext& ctx) const override {
        const T*& out = *static_cast<const T**>(dst);
        out = nullptr;
        const GameObject* root = nullptr;
        if (!detail::ReadTemplateRef(v, path, ctx, root) || root == nullptr) return;
        if constexpr (std::is_same_v<T, GameObject>) {
            out = root;
        } else if constexpr (std::is_same_v<T, Transform>) {
            out = root->transform();
        } else {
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
        out = nullptr;
        GameObject* go = nullptr;
        if (!detail::ReadObjectPath(v, path, ctx, go) || go == nullptr) return;
        T* target;
        if constexpr (std::is_same_v<T, GameObject>) {
            target = go;
        } else if constexpr (std::is_same_v<T, Transform>) {
            target = go->transform();
        } else {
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
            if (auto* c = dynamic_cast<const Component*>(p)) go = c->gameObject();
        }
        return detail::WriteObjectPath(go, ctx);
    }
    bool HasObjectRefs() const override { return true; }
    void Remap(void* value, const CloneMap& map) const override { map.Remap(*static_cast<V*>(value)); }
};

// The value type of a C++ field type; a compile error names what cannot be described.
template <class V>
const ValueType& ValueTypeOf() {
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
        if constexpr (std::is_const_v<P>) {
            using T = std::remove_const_t<P>;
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
            static_assert(std::is_polymorphic_v<P>,
                          "T* names an object of the same template or scene; an asset is const T*");
            static const ObjectRefType<V> type;
            return type;
        }
    } else if constexpr (detail::Describable<V>) {
        static const RecordValueType<V> type;
        return type;
    } else {
        static_assert(detail::kAlwaysFalse<V>, "this field type cannot be described (give it a Describe?)");
    }
}

// ---- field access ------------------------------------------------------------------------

namespace detail {

template <class T, class C, class M>
class MemberAccess final : public FieldAccess {
public:
    explicit MemberAccess(M C::*member) : member_(member) {}
    void Read(void* object, const json::Value& v, const std::string& path, ReadContext& ctx) const override {
        C& o = *static_cast<T*>(object);
        ValueTypeOf<M>().Read(v, path, &(o.*member_), ctx);
    }
    json::Value Write(const void* object, const WriteContext& ctx) const override {
        const C& o = *static_cast<const T*>(object);
        return ValueTypeOf<M>().Write(&(o.*member_), ctx);
    }
    void Remap(void* object, const CloneMap& map) const override {
        C& o = *static_cast<T*>(object);
        ValueTypeOf<M>().Remap(&(o.*member_), map);
    }

private:
    M C::*member_;
};

template <class T, class V, class G, class S>
class PropertyAccess final : public FieldAccess {
public:
    PropertyAccess(G getter, S setter) : getter_(getter), setter_(setter) {}
    void Read(void* object, const json::Value& v, const std::string& path, ReadContext& ctx) const override {
        T& o = *static_cast<T*>(object);
        V value = (o.*getter_)();
        ValueTypeOf<V>().Read(v, path, &value, ctx);
        (o.*setter_)(std::move(value));
    }
    json::Value Write(const void* object, const WriteContext& ctx) const override {
        const T& o = *static_cast<const T*>(object);
        V value = (o.*getter_)();
        return ValueTypeOf<V>().Write(&value, ctx);
    }
    void Remap(void* object, const CloneMap& map) const override {
        if (!ValueTypeOf<V>().HasObjectRefs()) return;
        T& o = *static_cast<T*>(object);
        V value = (o.*getter_)();
        ValueTypeOf<V>().Remap(&value, map);
        (o.*setter_)(std::move(value));
    }

private:
    G getter_;
    S setter_;
};

// A base's field seen from a derived type.
template <class D, class B>
class BaseAccess final : public FieldAccess {
public:
    explicit BaseAccess(std::shared_ptr<const FieldAccess> inner) : inner_(std::move(inner)) {}
    void Read(void* object, const json::Value& v, const std::string& path, ReadContext& ctx) const override {
        inner_->Read(static_cast<B*>(static_cast<D*>(object)), v, path, ctx);
    }
    json::Value Write(const void* object, const WriteContext& ctx) const override {
        return inner_->Write(static_cast<const B*>(static_cast<const D*>(object)), ctx);
    }
    void Remap(void* object, const CloneMap& map) const override {
        inner_->Remap(static_cast<B*>(static_cast<D*>(object)), map);
    }

private:
    std::shared_ptr<const FieldAccess> inner_;
};

}  // namespace detail

// Collects the fields of T inside its Describe. Names are the designers' names (PascalCase for
// designer fields) and must be unique within the type, base fields included.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeDescription& description) : d_(description) {}

    // A data member of T (or of one of its bases).
    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
        static_assert(!std::is_function_v<M>, "Field takes a data member; use Property for accessors");
        d_.fields_.push_back(
            {std::move(name), &ValueTypeOf<M>(), std::make_shared<detail::MemberAccess<T, C, M>>(member), {}, false});
        return *this;
    }

    // A value reached through a getter and a setter (`float radius() const`, `void SetRadius(float)`).
    template <class G, class S>
    TypeBuilder& Property(std::string name, G getter, S setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        d_.fields_.push_back(
            {std::move(name), &ValueTypeOf<V>(), std::make_shared<detail::PropertyAccess<T, V, G, S>>(getter, setter), {},
             false});
        return *this;
    }

    // A method content may bind to a widget's event: `void Summon()`, or one taking bool, int,
    // float or a string (`void Select(const std::string&)`); its result is ignored. A callable
    // taking (T&) or (T&, value) serves as well, to give an overload or a default argument:
    //   t.Method("Stop", [](ParticleSystem& p) { p.Stop(); });
    template <class R, class C, class... A>
    TypeBuilder& Method(std::string name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>, "the method belongs to another class");
        return AddMethod<A...>(std::move(name), [fn](T& o, auto&&... a) { (o.*fn)(a...); });
    }
    template <class R, class C, class... A>
    TypeBuilder& Method(std::string name, R (C::*fn)(A...) const) {
        static_assert(std::is_base_of_v<C, T>, "the method belongs to another class");
        return AddMethod<A...>(std::move(name), [fn](T& o, auto&&... a) { (o.*fn)(a...); });
    }
    template <class F>
        requires(!std::is_member_function_pointer_v<F>)
    TypeBuilder& Method(std::string name, F fn) {
        return MethodFromCallable(std::move(name), fn, &F::operator());
    }

    // The values the field described last may take (a number field; see FieldRange.h).
    TypeBuilder& Range(FieldRange range) {
        FieldDescription& f = LastField("Range");
        if (f.type->kind() != ValueKind::Int && f.type->kind() != ValueKind::Float) {
            throw std::logic_error(d_.name_ + "." + f.name + ": Range is for number fields");
        }
        f.range = range;
        return *this;
    }
    TypeBuilder& Range(double min, double max) { return Range(FieldRange{min, max}); }
    // The field described last (a reference) must name something: null is a content problem.
    TypeBuilder& Required() {
        FieldDescription& f = LastField("Required");
        const ValueKind k = f.type->kind();
        if (k != ValueKind::DataAssetRef && k != ValueKind::TemplateRef && k != ValueKind::AssetRef &&
            k != ValueKind::ObjectRef) {
            throw std::logic_error(d_.name_ + "." + f.name + ": Required is for reference fields");
        }
        f.required = true;
        return *this;
    }

    // Takes in every field the base B describes (they come first, in B's order).
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base takes a base class of the type");
        const TypeDescription& b = TypeDescription::Of<B>();
        d_.base_ = &b;
        std::vector<FieldDescription> fields;
        for (const FieldDescription& f : b.fields()) {
            FieldDescription seen = f;
            seen.access = std::make_shared<detail::BaseAccess<T, B>>(f.access);
            fields.push_back(std::move(seen));
        }
        d_.fields_.insert(d_.fields_.begin(), fields.begin(), fields.end());
        std::vector<MethodDescription> methods;
        for (const MethodDescription& m : b.methods()) {
            methods.push_back({m.name, m.parameter, [inner = m.invoke](void* object, const CallValue& a) {
                                   inner(static_cast<B*>(static_cast<T*>(object)), a);
                               }});
        }
        d_.methods_.insert(d_.methods_.begin(), methods.begin(), methods.end());
        return *this;
    }

private:
    FieldDescription& LastField(const char* what) {
        if (d_.fields_.empty() || (d_.base_ != nullptr && d_.fields_.size() == d_.base_->fields().size())) {
            throw std::logic_error(d_.name_ + ": " + what + " follows the field it is for");
        }
        return d_.fields_.back();
    }

    template <class... A, class Call>
    TypeBuilder& AddMethod(std::string name, Call call) {
        static_assert(sizeof...(A) <= 1, "a bound method takes at most one value");
        MethodDescription m{std::move(name), CallKind::None, nullptr};
        if constexpr (sizeof...(A) == 0) {
            m.invoke = [call](void* object, const CallValue&) { call(*static_cast<T*>(object)); };
        } else {
            constexpr CallKind kind = (CallKindFor<A>(), ...);
            m.parameter = kind;
            m.invoke = [call](void* object, const CallValue& a) {
                call(*static_cast<T*>(object), std::get<static_cast<size_t>(kind)>(a));
            };
        }
        d_.methods_.push_back(std::move(m));
        return *this;
    }
    template <class F, class R, class L, class O, class... A>
    TypeBuilder& MethodFromCallable(std::string name, F fn, R (L::*)(O, A...) const) {
        static_assert(std::is_same_v<std::remove_cvref_t<O>, T>, "the callable takes the described type first");
        return AddMethod<A...>(std::move(name), [fn](T& o, auto&&... a) { fn(o, a...); });
    }

    TypeDescription& d_;
};

template <class T>
const TypeDescription& TypeDescription::Of() {
    static const TypeDescription description = [] {
        TypeDescription d;
        d.name_ = detail::TypeName<T>();
        d.abstract_ = std::is_abstract_v<T>;
        if constexpr (std::is_base_of_v<Component, T>) {
            d.role_ = Role::Component;
            d.typeInfo_ = &TypeInfo::Of<T>();
            d.fromComponent_ = [](Component* c) -> void* { return static_cast<T*>(c); };
        } else if constexpr (std::is_base_of_v<DataAsset, T>) {
            d.role_ = Role::DataAsset;
            d.fromDataAsset_ = [](DataAsset* a) -> void* { return static_cast<T*>(a); };
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                d.createDataAsset_ = []() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); };
            }
        }
        TypeBuilder<T> builder(d);
        if constexpr (detail::HasMemberDescribe<T>) {
            T::Describe(builder);
        } else if constexpr (detail::HasFreeDescribe<T>) {
            Describe(builder);
        }
        return d;
    }();
    return description;
}

template <class T>
void detail::RemapComponentFields(Component& c, const CloneMap& map) {
    TypeDescription::Of<T>().RemapFields(static_cast<T*>(&c), map);
}

// Reads a JSON object into a described record (for asset loaders): every member must name a
// field, except those in `skip`.
template <class T>
void ReadRecord(ReadContext& ctx, const json::Value& v, const std::string& path, T& out,
                std::initializer_list<std::string_view> skip = {}) {
    TypeDescription::Of<T>().ReadFields(v, path, &out, ctx, skip);
}

}  // namespace engine
