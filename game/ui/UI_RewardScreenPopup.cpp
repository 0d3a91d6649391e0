/*
 * Shows what a rise in fame has made available. ShowNewReward activates the popup, empties both
 * containers, and adds a button for each necromancer and minion whose requirement lies within the
 * new levels. The buttons compare themselves with the player's current fame, so the player must
 * already have the new level when it is called. Disabling the popup empties the containers again.
 */
#include "game/ui/UI_RewardScreenPopup.h"

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/flow/GameManager.h"
#include "game/necromancer/NecromancerSpriteGroup.h"
#include "game/necromancer/Player.h"
#include "game/necromancer/SO_Necromancer.h"
#include "game/necromancer/SO_Player.h"
#include "game/ui/LabelWriting.h"
#include "game/ui/UiCells.h"
#include "game/ui/UI_RewardInfoButton.h"
#include "game/units/SO_Unit.h"

namespace game {

UI_RewardInfoButton* UI_RewardScreenPopup::AddButton(engine::Transform* container) {
    return AddCell(container, RewardInfoTemplate);
}

void UI_RewardScreenPopup::ShowNewReward(int prevFame, int currFame) {
    gameObject()->SetActive(true);
    // Clears what an earlier call left, since showing an already active popup again does not pass
    // through OnDisable.
    CleanUp();
    const Player* player = Player::Instance.get();
    if (player == nullptr) return;
    for (const engine::Ref<NecromancerSpriteGroup>& figure : player->Characters) {
        const SO_Necromancer* n = figure ? figure->NecromancerData : nullptr;
        // The old level is excluded and the new one included: going from 2 to 4 shows requirements
        // 3 and 4. Equal levels show nothing, and a jump over several levels gathers them all.
        if (n == nullptr || n->UnlockAtFameLevel <= prevFame || n->UnlockAtFameLevel > currFame) continue;
        if (UI_RewardInfoButton* b = AddButton(NecromancerContainer.get())) b->Initialize(n);
    }
    float perLevel = 0.0f;
    if (const SO_Player* data = player->PlayerDefaultData) {
        perLevel = data->StartingEssencePerFameLevel;
        for (const SO_Unit* unit : data->Minions) {
            if (unit == nullptr || unit->FameRequirement <= prevFame || unit->FameRequirement > currFame) continue;
            if (UI_RewardInfoButton* b = AddButton(MinionContainer.get())) b->Initialize(unit);
        }
    }
    // The total uses the player's actual fame level, not currFame. The per-level figure is cut to
    // a whole number first, so 2.5 at level 4 gives 8.
    SetText(EssenceText, std::to_string(player->GetActualFameLevel() * static_cast<int>(perLevel)));
    if (GameManager* gm = GameManager::Instance.get()) gm->PlaySFX(RewardSound, 1.0f, 256, 1, true);
}

void UI_RewardScreenPopup::CleanUp() {
    DestroyChildren(NecromancerContainer.get());
    DestroyChildren(MinionContainer.get());
}

// Deactivating leads to OnDisable, which destroys the buttons.
void UI_RewardScreenPopup::Close() { gameObject()->SetActive(false); }

void UI_RewardScreenPopup::Describe(engine::TypeBuilder<UI_RewardScreenPopup>& t) {
    t.Field("RewardInfoTemplate", &UI_RewardScreenPopup::RewardInfoTemplate)
        .Field("NecromancerContainer", &UI_RewardScreenPopup::NecromancerContainer)
        .Field("MinionContainer", &UI_RewardScreenPopup::MinionContainer)
        .Field("EssenceText", &UI_RewardScreenPopup::EssenceText)
        .Field("RewardSound", &UI_RewardScreenPopup::RewardSound)
        .Method("Close", &UI_RewardScreenPopup::Close);
}

}  // namespace game
