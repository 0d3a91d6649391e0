#include "game/ui/UI_SaveNotice.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/persistence/SaveLoadSystem.h"

namespace game {

namespace {
const char* NoticeFor(SaveLoadSystem::LoadResult result) {
    switch (result) {
        case SaveLoadSystem::LoadResult::LoadedBackup:
            return "Your save could not be read, so your previous save was restored.\nThe damaged file was kept aside.";
        case SaveLoadSystem::LoadResult::Partial:
            return "Part of your save could not be read; the rest of your progress was kept.\n"
                   "The damaged file was kept aside.";
        default:
            return "Your save could not be read, so a new game begins.\nThe damaged file was kept aside.";
    }
}
}  // namespace

void UI_SaveNotice::OnEnable() {
    GameManager* gm = GameManager::Instance.get();
    if (gm == nullptr || !gm->saveUnreadableNotice()) {
        gameObject()->SetActive(false);
        return;
    }
    gm->ClearSaveUnreadableNotice();
    const SaveLoadSystem* saves = SaveLoadSystem::Instance.get();
    if (engine::ui::Text* text = NoticeText.get()) {
        text->text = NoticeFor(saves != nullptr ? saves->lastLoadResult() : SaveLoadSystem::LoadResult::Unreadable);
    }
}

void UI_SaveNotice::Dismiss() { gameObject()->SetActive(false); }

void UI_SaveNotice::Describe(engine::TypeBuilder<UI_SaveNotice>& t) {
    t.Field("NoticeText", &UI_SaveNotice::NoticeText).Method("Dismiss", &UI_SaveNotice::Dismiss);
}

}  // namespace game
