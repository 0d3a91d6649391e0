/*
 * Wraps typed pointers to members and accessors as FieldAccess objects that take a void*, so a
 * caller can read, write and remap a field without knowing its type. ValueTypeOf supplies the
 * handling of the value itself, and these classes only find where it lives. Each void* must point
 * at the type the access was made for, because the casts back are unchecked.
 */
#pragma once

// How a described field is reached in its object: a data member, a getter and setter pair, or
// a base's field seen from a derived type. A part of the reflection: include
// engine/content/TypeBuilder.h, which brings it with the builder.

#include <memory>
#include <string>
#include <utility>

#include "engine/content/TypeDescription.h"
#include "engine/content/ValueTypeOf.h"

namespace engine {

namespace detail {

// T is the described type and C the class that declares the member, which may be a base of T. The
// pointer is cast to T first and then converted to C, since a base can sit at another address
// inside the object.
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
        // Starts from the current value, so whatever Read leaves alone goes back to the setter as
        // it was. The setter runs even when the JSON had a problem.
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
        // Without object references there is nothing to point at the clone, so the setter and its
        // side effects are skipped.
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
        // Goes through D because the void* holds a D's address; casting straight to B would miss
        // any offset of the base.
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

}  // namespace engine
