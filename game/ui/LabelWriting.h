#pragma once

#include <concepts>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// The panels fill the labels and groups the scene gives them; one left out is simply skipped.
inline void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& value) {
    if (engine::ui::Text* t = label.get()) t->text = value;
}

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* g = object.get()) g->SetActive(shown);
}

// The object of a component (a label, a button, a picture) shown or hidden.
template <class C>
    requires std::derived_from<C, engine::Component>
inline void SetShown(const engine::Ref<C>& part, bool shown) {
    if (C* c = part.get()) c->gameObject()->SetActive(shown);
}

}  // namespace game
