/*
 * Hands the interface's component types to a type registry, one call for each type, in a single
 * function the caller runs with its own registry.
 */
#include "engine/ui/UiContentTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// A new interface component needs its own line here to be registered by this function. Text and
// Toggle name Graphic and Selectable as their bases when they describe themselves, and each base
// stands before them in this list; keep to that order when adding a type.
void RegisterUiContentTypes(TypeRegistry& types) {
    types.Register<ui::Canvas>();
    types.Register<ui::RectTransform>();
    types.Register<ui::Graphic>();
    types.Register<ui::Image>();
    types.Register<ui::Text>();
    types.Register<ui::Selectable>();
    types.Register<ui::Button>();
    types.Register<ui::Toggle>();
    types.Register<ui::Slider>();
    types.Register<ui::ScrollRect>();
    types.Register<ui::RectMask>();
    types.Register<ui::LayoutGroup>();
    types.Register<ui::LinearLayoutGroup>();
    types.Register<ui::VerticalLayoutGroup>();
    types.Register<ui::HorizontalLayoutGroup>();
    types.Register<ui::GridLayoutGroup>();
    types.Register<ui::ContentSizeFitter>();
    types.Register<ui::SafeArea>();
}

}  // namespace engine
