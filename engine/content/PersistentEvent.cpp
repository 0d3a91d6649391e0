/*
 * Runs a call bound in content by finding the component on the target at the moment of the call,
 * so the call holds no component pointer that could go stale.
 */
#include "engine/content/PersistentEvent.h"

#include "engine/content/TypeDescription.h"
#include "engine/core/Component.h"

namespace engine {

const char* CallKindName(CallKind kind) {
    switch (kind) {
        case CallKind::None: return "no value";
        case CallKind::Bool: return "a bool";
        case CallKind::Int: return "a whole number";
        case CallKind::Float: return "a number";
        case CallKind::String: return "a text";
    }
    return "a value";
}

void PersistentCall::Invoke(const CallValue& eventValue) const {
    GameObject* go = target.get();
    if (go == nullptr || bound == nullptr || componentType == nullptr) return;
    for (const auto& c : go->components()) {
        // Skipped so that a live component of the type further on can still take the call.
        if (c->IsDestroyed()) continue;
        const auto* d = static_cast<const TypeDescription*>(c->type().reflection);
        if (d == nullptr || !d->IsA(*componentType)) continue;
        // A constant given in content wins over the event's value. A method without a parameter
        // gets the empty argument, whatever the event passes.
        const bool constant = KindOf(argument) != CallKind::None || bound->parameter == CallKind::None;
        bound->invoke(componentType->FromComponent(c.get()), constant ? argument : eventValue);
        return;
    }
}

}  // namespace engine
