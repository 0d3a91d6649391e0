#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
class ScrollRect;
}  // namespace ui
}  // namespace engine

namespace game {

// Fills a scroll view with a fresh copy of a page each time it is shown and throws the copy
// away when hidden, so every opening starts at the top of an untouched page.
class UI_HelpPageLoader : public engine::Behaviour {
public:
    engine::Ref<engine::ui::ScrollRect> ScrollContainer;
    const engine::ui::RectTransform* PageTemplate = nullptr;

    engine::Ref<engine::GameObject> lastCreatedPage;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<UI_HelpPageLoader>& t);
};

}  // namespace game
