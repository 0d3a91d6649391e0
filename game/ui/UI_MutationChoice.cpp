/*
 * Fills a card from a mutation's data and passes a click on to the MutationManager.
 * InitializeMutationChoice stores the mutation in data_ and SelectMutation hands over that same
 * pointer, so a card has to be filled before its click can choose something. A card can be filled
 * again: the badge and the unit panel are set anew for each mutation.
 */
#include "game/ui/UI_MutationChoice.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameConstants.h"
#include "game/mutation/MutationManager.h"
#include "game/mutation/SO_Mutation.h"
#include "game/ui/LabelWriting.h"
#include "game/ui/UI_MinionStats.h"
#include "game/units/SO_Unit.h"

namespace game {

void UI_MutationChoice::Awake() {
    mutationButton_ = GetComponent<engine::ui::Button>();
    // Registered once; the click reads data_ when it happens, so refilling the card needs no new
    // listener.
    if (engine::ui::Button* b = mutationButton_.get()) b->OnClick.AddListener(this, [this] { SelectMutation(); });
}

void UI_MutationChoice::InitializeMutationChoice(const SO_Mutation* m) {
    if (!mutationManager_) mutationManager_ = MutationManager::Instance;
    // Stored ahead of the null check, so a null mutation also clears the earlier choice.
    data_ = m;
    if (m == nullptr) return;
    if (engine::ui::Image* icon = Icon.get()) icon->sprite = m->Icon;
    // Hidden first because an earlier fill may have turned it on; an evolution or hero shows it
    // again below.
    if (engine::ui::Image* badge = EvolutionIcon.get()) badge->gameObject()->SetActive(false);
    const std::string colour = GameConstants::GetMutationRarityColor(m->Rarity);
    SetText(Title, colour + m->Name);
    SetText(Description, m->Description);
    SetText(RarityLabel, colour + MutationRarityLabel(m->Rarity));
    if (engine::ui::Image* frame = Frame.get()) frame->color = MutationRarityTint(m->Rarity);
    if (engine::ui::Image* badge = RarityBadge.get()) {
        const size_t i = static_cast<size_t>(m->Rarity);
        // The rarity serves as an index. With six badges, value 5 takes the last, while 6 would
        // fall back to the first; an empty list leaves no sprite.
        badge->sprite = i < RarityBadges.size() ? RarityBadges[i] : (RarityBadges.empty() ? nullptr : RarityBadges.front());
    }

    // An evolution or a hero shows the unit it brings, with the badge; a forbidden minion its
    // unit without it; anything else no unit.
    const SO_Unit* unit = nullptr;
    bool evolves = false;
    // The order decides when several units are set: a minion evolution wins over a hero, and a
    // hero over a forbidden minion.
    if (m->MinionEvolution != nullptr) {
        unit = m->MinionEvolution;
        evolves = true;
    } else if (m->HeroEvolution != nullptr) {
        unit = m->HeroEvolution;
        evolves = true;
    } else {
        unit = m->ForbiddenMinion;
    }
    if (evolves) {
        if (engine::ui::Image* badge = EvolutionIcon.get()) badge->gameObject()->SetActive(true);
    }
    if (UI_MinionStats* stats = evolutionStatPanel.get()) {
        stats->gameObject()->SetActive(unit != nullptr);
        if (unit != nullptr) stats->SetStats(unit->GetUnitDataWithUpgrades());
    }
}

void UI_MutationChoice::SelectMutation() {
    if (!mutationManager_) mutationManager_ = MutationManager::Instance;
    if (MutationManager* mm = mutationManager_.get()) mm->SelectMutation(data_);
}

void UI_MutationChoice::Describe(engine::TypeBuilder<UI_MutationChoice>& t) {
    t.Field("Icon", &UI_MutationChoice::Icon)
        .Field("EvolutionIcon", &UI_MutationChoice::EvolutionIcon)
        .Field("Title", &UI_MutationChoice::Title)
        .Field("Description", &UI_MutationChoice::Description)
        .Field("evolutionStatPanel", &UI_MutationChoice::evolutionStatPanel)
        .Field("Frame", &UI_MutationChoice::Frame)
        .Field("RarityBadge", &UI_MutationChoice::RarityBadge)
        .Field("RarityLabel", &UI_MutationChoice::RarityLabel)
        .Field("RarityBadges", &UI_MutationChoice::RarityBadges);
}

}  // namespace game
