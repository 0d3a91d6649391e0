#pragma once

namespace engine {

class TypeRegistry;

// Makes the interface's components known to content: Canvas, RectTransform, the widgets, the
// layout groups (with their abstract bases Graphic, Selectable, LayoutGroup and
// LinearLayoutGroup, which calls may name), ContentSizeFitter and SafeArea.
void RegisterUiContentTypes(TypeRegistry& types);

}  // namespace engine
