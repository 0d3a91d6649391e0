#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"

namespace engine::ui {

// Sizes its element to what its layout group needs (a scroll list's content grows with its
// items), on the axes chosen; an element with a text and no layout group takes the text's
// size instead (a paragraph as tall as its wrapped lines).
class ContentSizeFitter final : public Behaviour {
public:
    static void Describe(engine::TypeBuilder<ContentSizeFitter>& t);

    bool fitWidth = false;
    bool fitHeight = true;
    // Applies the preferred size of the layout group (or the text) on the same object.
    void Fit(const Rect& parentRect);
};

}  // namespace engine::ui
