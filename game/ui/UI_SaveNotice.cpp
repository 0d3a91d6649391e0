/*
 * Takes the pending notice from the save system, both on enabling and whenever the system signals
 * one, and puts it on a panel that stays until dismissed.
 */
#include "game/ui/UI_SaveNotice.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/persistence/SaveLoadSystem.h"

namespace game {

engine::GameObject* UI_SaveNotice::panel() { return Panel ? Panel.get() : gameObject(); }

void UI_SaveNotice::OnEnable() {
    if (SaveLoadSystem* saves = SaveLoadSystem::Instance.get()) {
        saves->OnNotice.AddListener(this, [this] { ShowPending(); });
    }
    // A notice may already be waiting when the object is enabled, so the event alone is not
    // enough.
    ShowPending();
}

void UI_SaveNotice::OnDisable() {
    // The listener captures this object, so it is taken off again under the same owner key.
    if (SaveLoadSystem* saves = SaveLoadSystem::Instance.get()) saves->OnNotice.RemoveListeners(this);
}

void UI_SaveNotice::ShowPending() {
    SaveLoadSystem* saves = SaveLoadSystem::Instance.get();
    if (saves == nullptr || saves->notice().empty()) {
        // Nothing new to tell: a notice on screen stays until it is dismissed.
        if (!*showing_) panel()->SetActive(false);
        return;
    }
    if (engine::ui::Text* text = NoticeText.get()) {
        // What arrives while a notice is still on screen is added below it.
        text->text = *showing_ && !text->text.empty() ? text->text + "\n\n" + saves->notice() : saves->notice();
    }
    // Cleared after its text is copied; otherwise the next call would append the same notice
    // again.
    saves->ClearNotice();
    *showing_ = true;
    panel()->SetActive(true);
}

void UI_SaveNotice::Dismiss() {
    *showing_ = false;
    panel()->SetActive(false);
}

void UI_SaveNotice::Describe(engine::TypeBuilder<UI_SaveNotice>& t) {
    t.Field("NoticeText", &UI_SaveNotice::NoticeText)
        .Field("Panel", &UI_SaveNotice::Panel)
        .Method("Dismiss", &UI_SaveNotice::Dismiss);
}

}  // namespace game
