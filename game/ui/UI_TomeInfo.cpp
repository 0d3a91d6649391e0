/*
 * Opens and closes the tome page and fills it from the mutation manager. ShowTomeInfo is the
 * normal path: it records the open state, rebuilds the list, shows the page and then passes the
 * pause on. The end of a game takes a shorter path that leaves the pause alone. openTome_ is
 * shared by all tomes and open_ belongs to one, so both change together.
 */
#include "game/ui/UI_TomeInfo.h"

#include <algorithm>
#include <utility>

#include "engine/content/Instantiate.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/mutation/MutationManager.h"
#include "game/necromancer/Player.h"
#include "game/ui/LabelWriting.h"
#include "game/ui/UI_MutationChoice.h"
#include "game/ui/UI_PageTransition.h"
#include "game/ui/UI_TotalMinionMutationStat.h"

namespace game {

void UI_TomeInfo::Start() {
    if (engine::ui::Button* b = OpenButton.get()) b->OnClick.AddListener(this, [this] { ShowTomeInfo(true); });
    if (engine::ui::Button* b = CloseButton.get()) b->OnClick.AddListener(this, [this] { ShowTomeInfo(false); });
    if (GameManager* gm = GameManager::Instance.get()) gm->OnGameEnd.AddListener(this, [this] { OnGameEnded(); });
}

void UI_TomeInfo::OnDestroy() {
    // The shared reference is cleared only if it names this tome; another one may be open.
    if (openTome_.get() == this) openTome_ = nullptr;
    if (GameManager* gm = GameManager::Instance.get()) gm->OnGameEnd.RemoveListeners(this);
}

// Entries whose object has since gone are skipped, so the result can be shorter than entries_.
std::vector<UI_MutationChoice*> UI_TomeInfo::entries() const {
    std::vector<UI_MutationChoice*> out;
    for (const auto& e : entries_) {
        if (UI_MutationChoice* entry = e.get()) out.push_back(entry);
    }
    return out;
}

void UI_TomeInfo::RefreshUI() {
    if (UI_TotalMinionMutationStat* totals = TotalMinionMutationStatPanel.get()) totals->RefreshUI();

    // The list is rebuilt from nothing, so the old entries are destroyed before the references to
    // them are dropped.
    for (const auto& e : entries_) {
        if (UI_MutationChoice* entry = e.get()) engine::Destroy(entry->gameObject());
    }
    entries_.clear();
    const MutationManager* mm = MutationManager::Instance.get();
    // One entry per mutation, in the order first chosen, with how often it was taken.
    std::vector<std::pair<const SO_Mutation*, int>> taken;
    if (mm != nullptr) {
        for (const SO_Mutation* m : mm->chosenMutations()) {
            // Mutations are matched by pointer. Choosing A, B, A gives A with 2, then B with 1.
            auto it = std::find_if(taken.begin(), taken.end(), [m](const auto& t) { return t.first == m; });
            if (it != taken.end()) ++it->second;
            else taken.emplace_back(m, 1);
        }
    }
    SetShown(EmptyNote, taken.empty());
    engine::Transform* parent = MutationList.get();
    // The totals and the empty note are already up to date here, even when no entries can be made.
    if (parent == nullptr || MutationEntryTemplate == nullptr) return;
    for (const auto& [m, count] : taken) {
        UI_MutationChoice* entry = engine::Instantiate(gameObject()->scene(), MutationEntryTemplate, parent->position(),
                                                       engine::Quaternion::identity(), parent);
        if (entry == nullptr) continue;
        entry->InitializeMutationChoice(m);
        if (count > 1) {
            // Appended after InitializeMutationChoice, to the title as that call leaves it; a
            // mutation taken once gets no count.
            if (engine::ui::Text* title = entry->Title.get()) title->text += "  x" + std::to_string(count);
        }
        entries_.push_back(entry);
    }
}

void UI_TomeInfo::ShowTomeInfo(bool canShow) {
    // A repeated call with the same value stops here, so one opening asks for one pause and one
    // closing for one resume.
    if (canShow == open_) return;
    open_ = canShow;
    // Settled before the pause is touched, so code that asks AnyOpen during a pause or resume gets
    // the new answer.
    if (canShow) openTome_ = this;
    else if (openTome_.get() == this) openTome_ = nullptr;
    if (canShow) RefreshUI();
    UI_PageTransition::SetShown(TomePage.get(), canShow);
    // The necromancer's pause rule: opening pauses, closing resumes unless edit mode holds it.
    if (Player* player = Player::Instance.get()) {
        // The game manager is addressed directly only when there is no player, so the request is
        // not made twice.
        player->ShowTomeInfo(canShow);
    } else if (GameManager* gm = GameManager::Instance.get()) {
        if (canShow) gm->PauseGame();
        else gm->ResumeGame();
    }
}

void UI_TomeInfo::OnGameEnded() {
    // The results page follows: the tome goes at once, and the battle's pause is not lifted.
    if (!open_) return;
    open_ = false;
    if (openTome_.get() == this) openTome_ = nullptr;
    UI_PageTransition::SetShown(TomePage.get(), false, false);
}

void UI_TomeInfo::Describe(engine::TypeBuilder<UI_TomeInfo>& t) {
    t.Field("TotalMinionMutationStatPanel", &UI_TomeInfo::TotalMinionMutationStatPanel)
        .Field("TomePage", &UI_TomeInfo::TomePage)
        .Field("MutationList", &UI_TomeInfo::MutationList)
        .Field("MutationEntryTemplate", &UI_TomeInfo::MutationEntryTemplate)
        .Field("EmptyNote", &UI_TomeInfo::EmptyNote)
        .Field("OpenButton", &UI_TomeInfo::OpenButton)
        .Field("CloseButton", &UI_TomeInfo::CloseButton)
        .Method("RefreshUI", &UI_TomeInfo::RefreshUI)
        .Method("ShowTomeInfo", &UI_TomeInfo::ShowTomeInfo);
}

}  // namespace game
