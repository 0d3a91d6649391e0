#pragma once

#include <utility>

namespace engine {

// Run-time state inside a component that must not travel with a copy: cloning a component
// (Scene::Instantiate, through its TypeInfo's copy) copies its designer fields, while this
// keeps the clone's own fresh value.
template <class T>
struct Transient {
    T value{};

    Transient() = default;
    Transient(const Transient&) {}
    Transient& operator=(const Transient&) { return *this; }

    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
    T& operator*() { return value; }
    const T& operator*() const { return value; }
};

}  // namespace engine
