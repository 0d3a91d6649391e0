/*
 * Swaps a newly made page into a scroll view on enable and destroys it on disable, with
 * lastCreatedPage carrying the copy from one call to the other.
 */
#include "game/ui/UI_HelpPageLoader.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/UiCells.h"

namespace game {

void UI_HelpPageLoader::OnEnable() {
    engine::ui::ScrollRect* scroll = ScrollContainer.get();
    if (scroll == nullptr || PageTemplate == nullptr) return;
    // A copy still held here must go first, because the reference is overwritten below and would
    // no longer lead to it.
    if (engine::GameObject* old = lastCreatedPage.get()) engine::Destroy(old);
    engine::ui::RectTransform* view = scroll->viewRect();
    engine::ui::RectTransform* page = AddCell(view != nullptr ? view->transform() : scroll->transform(), PageTemplate);
    if (page == nullptr) return;
    lastCreatedPage = page->gameObject();
    scroll->content = page;
    // Set after content, since the position is relative to the page; y = 1 is the top.
    scroll->SetNormalizedPosition({0.0f, 1.0f});
}

void UI_HelpPageLoader::OnDisable() {
    if (engine::GameObject* page = lastCreatedPage.get()) engine::Destroy(page);
    lastCreatedPage = nullptr;
}

void UI_HelpPageLoader::Describe(engine::TypeBuilder<UI_HelpPageLoader>& t) {
    t.Field("ScrollContainer", &UI_HelpPageLoader::ScrollContainer).Field("PageTemplate", &UI_HelpPageLoader::PageTemplate);
}

}  // namespace game
