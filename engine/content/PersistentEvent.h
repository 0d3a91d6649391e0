#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class TypeDescription;
struct MethodDescription;

// The value a bound call passes: nothing, or a bool, a whole number, a number or a text. The
// alternatives' order is the order of CallKind.
using CallValue = std::variant<std::monostate, bool, int, float, std::string>;
enum class CallKind { None, Bool, Int, Float, String };

inline CallKind KindOf(const CallValue& v) { return static_cast<CallKind>(v.index()); }
// "no value", "a bool", "a whole number", "a number", "a text": for messages.
const char* CallKindName(CallKind kind);

template <class A>
constexpr CallKind CallKindFor() {
    using P = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<P, bool>) return CallKind::Bool;
    else if constexpr (std::is_same_v<P, int>) return CallKind::Int;
    else if constexpr (std::is_same_v<P, float>) return CallKind::Float;
    else if constexpr (std::is_same_v<P, std::string> || std::is_same_v<P, std::string_view>) return CallKind::String;
    else static_assert(sizeof(P) == 0, "a bound call passes bool, int, float or a string");
}

// One call that content binds to a widget's event: a method of a component on an object of the
// same template or scene, with a constant argument, the event's own value, or none. The loader
// resolves the component type and the method and checks the argument; a clone's call points at
// the clone's object.
struct PersistentCall {
    Ref<GameObject> target;
    std::string component;  // the component's type name ("ShowcaseController")
    std::string method;
    CallValue argument;     // none given: the event's value, if the method takes one

    // Filled by the loader (null when the call could not be bound: it then does nothing).
    const TypeDescription* componentType = nullptr;
    const MethodDescription* bound = nullptr;

    // Calls the method on the first component of the type on the target (nothing when the
    // object or its component has gone).
    void Invoke(const CallValue& eventValue) const;
};

// An event that designers can bind calls to in content (see PersistentCall), besides the
// listeners code adds. Invoke runs the bound calls first, in their order, then the listeners.
// A copy (a clone) keeps the bound calls, never the listeners.
template <class... Args>
class PersistentEvent : public Event<Args...> {
    static_assert(sizeof...(Args) <= 1, "a persistent event passes at most one value");

public:
    std::vector<PersistentCall> calls;

    // What a call without an argument may receive.
    static constexpr CallKind valueKind() {
        if constexpr (sizeof...(Args) == 0) return CallKind::None;
        else return (CallKindFor<Args>(), ...);
    }

    void Invoke(Args... args) {
        CallValue value;
        if constexpr (sizeof...(Args) == 1) (value.template emplace<static_cast<size_t>(valueKind())>(args), ...);
        for (size_t i = 0; i < calls.size(); ++i) {
            // A copy: a call may change the list it sits in.
            PersistentCall call = calls[i];
            call.Invoke(value);
        }
        Event<Args...>::Invoke(args...);
    }
};

}  // namespace engine
