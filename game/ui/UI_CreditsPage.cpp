/*
 * Opens and closes the credits and remembers the open page in one static reference, so CloseOpen
 * can close it without knowing the object.
 */
#include "game/ui/UI_CreditsPage.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"

namespace game {

void UI_CreditsPage::Open() {
    gameObject()->SetActive(true);
    openPage_ = this;
}

// The reference is cleared only when it names this page, so closing one page cannot make another
// that is open count as closed. OnDisable and OnDestroy keep the same rule.
void UI_CreditsPage::Close() {
    if (openPage_.get() == this) openPage_ = nullptr;
    gameObject()->SetActive(false);
}

// The return value tells the caller whether the key press was used up here.
bool UI_CreditsPage::CloseOpen() {
    UI_CreditsPage* page = openPage_.get();
    if (page == nullptr) return false;
    page->Close();
    return true;
}

void UI_CreditsPage::OnDisable() {
    if (openPage_.get() == this) openPage_ = nullptr;
}

void UI_CreditsPage::OnDestroy() {
    if (openPage_.get() == this) openPage_ = nullptr;
}

void UI_CreditsPage::Describe(engine::TypeBuilder<UI_CreditsPage>& t) {
    t.Method("Open", &UI_CreditsPage::Open).Method("Close", &UI_CreditsPage::Close);
}

}  // namespace game
