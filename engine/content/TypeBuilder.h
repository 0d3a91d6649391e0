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
//
// The builder is split by job: ValueTypeOf.h (how each kind of value is read, written and
// remapped), FieldAccess.h (how a field is reached in its object) and this file (the builder
// and the description it fills). Include this one.

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/content/FieldAccess.h"
#include "engine/content/TypeDescription.h"
#include "engine/content/ValueTypeOf.h"

namespace engine {

namespace detail {
template <class T>
void RemapComponentFields(Component& c, const CloneMap& map);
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
