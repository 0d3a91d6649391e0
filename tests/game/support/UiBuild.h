#pragma once

// Interface pieces built in code for the page tests: labels, pictures, buttons and bars under a
// parent, so a page's fields can be pointed at them without a template.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace gametest {

inline engine::GameObject* UiChild(engine::World& world, engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->AddComponent<engine::ui::RectTransform>();
    if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
    return go;
}

inline engine::ui::Text* UiText(engine::World& world, engine::GameObject* parent, const std::string& name) {
    return UiChild(world, parent, name)->AddComponent<engine::ui::Text>();
}

inline engine::ui::Image* UiImage(engine::World& world, engine::GameObject* parent, const std::string& name) {
    return UiChild(world, parent, name)->AddComponent<engine::ui::Image>();
}

inline engine::ui::Button* UiButton(engine::World& world, engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = UiChild(world, parent, name);
    go->AddComponent<engine::ui::Image>();
    return go->AddComponent<engine::ui::Button>();
}

inline engine::ui::Slider* UiSlider(engine::World& world, engine::GameObject* parent, const std::string& name) {
    return UiChild(world, parent, name)->AddComponent<engine::ui::Slider>();
}

}  // namespace gametest
