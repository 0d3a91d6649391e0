/*
 * Builds the level-up offer, applies the card chosen from it and keeps the bonuses that the
 * choices leave. An offer flows from the pools into mutationList_, is shuffled, and its first
 * entries become cards; SelectMutation then creates the mutation's object, activates it and closes
 * the page. The offerOpen_ flag, the level button and the game's pause belong together, so a new
 * way to open or close an offer must settle all three. ResetMutations has to run before a battle's
 * first offer, because it fills localUniquePool_ and clears what the last battle left.
 */
#include "game/mutation/MutationManager.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/Singleton.h"
#include "game/mutation/BaseMutation.h"
#include "game/mutation/SO_Mutation.h"
#include "game/necromancer/Player.h"
#include "game/ui/LabelWriting.h"
#include "game/ui/UI_MutationChoice.h"
#include "game/ui/UI_PageTransition.h"
#include "game/ui/UI_TotalMinionMutationStat.h"
#include "game/units/BattleServices.h"
#include "game/units/SO_Unit.h"

namespace game {

namespace {

// Entries are added without a check for duplicates, so a mutation listed in two pools that join
// the same offer stands twice among its candidates.
void Append(std::vector<const SO_Mutation*>& to, const std::vector<const SO_Mutation*>& pool) {
    to.insert(to.end(), pool.begin(), pool.end());
}

// Drops the refs whose object is gone, so that an empty list means nothing is left.
template <class T>
void Prune(std::vector<engine::Ref<T>>& refs) {
    std::erase_if(refs, [](const engine::Ref<T>& r) { return !r; });
}

// The evolution levels offer the families' evolutions in this order.
constexpr BaseMinionType kEvolutionOrder[] = {
    BaseMinionType::Zombie,        BaseMinionType::Skeleton, BaseMinionType::Shade,      BaseMinionType::Cultist,
    BaseMinionType::FireElemental, BaseMinionType::Lamia,    BaseMinionType::VampireBat, BaseMinionType::Arachne,
};

// However much attack speed is traded away, minions keep attacking.
constexpr float kMinASPDBonus = 0.01f;

}  // namespace

// The bonuses are set here only if this object is accepted as the Instance.
void MutationManager::Awake() {
    if (!RegisterSingleton(this, Instance)) return;
    // Neutral values until the first battle's reset, so nothing summoned before it is crippled.
    bonusHealth_ = bonusDamage_ = bonusASPD_ = bonusRange_ = bonusArea_ = 1.0f;
    bonusCrit_ = 0.0f;
    bonusLife_ = 0;
}

// Each reference may be empty, and its binding is then skipped; without a GameManager, the end of
// a battle does not close an open offer.
void MutationManager::Start() {
    if (GameManager* gm = GameManager::Instance.get()) gm->OnGameEnd.AddListener(this, [this] { OnGameEnded(); });
    if (engine::ui::Button* b = RerollButton.get()) b->OnClick.AddListener(this, [this] { RerollMutation(); });
    if (engine::ui::Button* b = ContinueButton.get()) b->OnClick.AddListener(this, [this] { CloseOffer(); });
}

void MutationManager::OnDestroy() {
    if (GameManager* gm = GameManager::Instance.get()) gm->OnGameEnd.RemoveListeners(this);
    ClearSingleton(this, Instance);
}

const SO_Unit* MutationManager::MinionEvolution(BaseMinionType family) const {
    auto it = minionEvolutionDict_.find(family);
    return it != minionEvolutionDict_.end() ? it->second : nullptr;
}

// The stored refs can outlive their cards, so the copy leaves out the ones whose card is gone.
std::vector<UI_MutationChoice*> MutationManager::lastCreatedMutationChoices() const {
    std::vector<UI_MutationChoice*> out;
    for (const auto& c : lastCreatedMutationChoices_) {
        if (UI_MutationChoice* choice = c.get()) out.push_back(choice);
    }
    return out;
}

std::vector<BaseMutation*> MutationManager::createdMutationObjects() const {
    std::vector<BaseMutation*> out;
    for (const auto& m : createdMutationObjects_) {
        if (BaseMutation* mutation = m.get()) out.push_back(mutation);
    }
    return out;
}

const std::vector<const SO_Mutation*>& MutationManager::EvolutionPool(BaseMinionType family) const {
    switch (family) {
        case BaseMinionType::Zombie: return ZombiePool;
        case BaseMinionType::Skeleton: return SkeletonPool;
        case BaseMinionType::Shade: return ShadePool;
        case BaseMinionType::Cultist: return CultistPool;
        case BaseMinionType::Lamia: return LamiaPool;
        case BaseMinionType::FireElemental: return FireElementalPool;
        case BaseMinionType::VampireBat: return VampireBatPool;
        case BaseMinionType::Arachne: return ArachnePool;
    }
    // A value outside the cases above ends here. The empty list is static because the method
    // returns a reference, which must outlive the call.
    static const std::vector<const SO_Mutation*> none;
    return none;
}

// ---- battle start ----------------------------------------------------------------------------

void MutationManager::ResetMutations() {
    // Lists and sums are reset together. AddStat rebuilds a sum from its list, so a list left
    // uncleared would bring the last battle's bonuses back with the first new contribution.
    for (auto* list : {&bonusHealthList, &bonusDamageList, &bonusASPDList, &bonusRangeList, &bonusCritList, &bonusAreaList}) {
        list->clear();
    }
    bonusLifeList.clear();
    minionEvolutionDict_.clear();
    heroEvolution_ = nullptr;
    forbiddenReplaceEvolution = false;
    forbiddenLevel = 40;
    maxMutationChoice = 3;
    // A fresh copy: SelectMutation erases chosen entries from it, while UniquePool stays whole for
    // the next battle.
    localUniquePool_ = UniquePool;
    bonusHealth_ = bonusDamage_ = bonusASPD_ = bonusRange_ = bonusArea_ = 1.0f;
    bonusCrit_ = 0.0f;
    bonusLife_ = 0;
    ClearMutatioChoice();
    ClearMutationActors();
    mutationList_.clear();
    chosenMutations_.clear();
    rerollCost_ = 0;
    // An offer left open by the last battle goes with it.
    if (offerOpen_ || (MutationGroup && MutationGroup->activeSelf())) ShowOffer(false, false);
    offerOpen_ = false;
    SetLevelButtonUsable(true);
}

void MutationManager::OnGameEnded() {
    // The battle is over: an open offer closes without resuming anything (the results page
    // follows). What the choices left stays until the next reset, for the results page.
    if (!offerOpen_) return;
    ClearMutatioChoice();
    ShowOffer(false, false);
    offerOpen_ = false;
    SetLevelButtonUsable(true);
}

// ---- the offer -------------------------------------------------------------------------------

void MutationManager::PopulateMutationList() {
    // Cards of an earlier offer are not removed here; RerollMutation clears them before it calls
    // this. Without a player the level counts as 0, which gives an ordinary offer and a reroll
    // cost of 0.
    Player* player = Player::Instance.get();
    mutationList_.clear();
    SetShown(RerollShortNote, false);
    const int level = player != nullptr ? player->level : 0;
    // At level 12 a reroll costs 5 x 12 = 60. The cost depends on the level alone, so a second
    // reroll at the same level costs the same.
    rerollCost_ = 5 * level;
    SetText(RerollMutationCost, std::to_string(rerollCost_));
    SetText(OfferTitle, engine::Format("LEVEL {0}!", level));

    if (IsEvolutionLevel(level)) {
        if (forbiddenReplaceEvolution) {
            // Forbidden mutations need a validly placed circle. Without one the stat pools fill
            // the offer, and the forbidden step below adds nothing.
            if (player == nullptr || !player->HasValidCircle()) AddStatMutationsToList(level);
            AddForbiddenMutationsToList(level);
        } else {
            for (BaseMinionType family : kEvolutionOrder) AddMinionEvolutionsToList(family, EvolutionPool(family));
            // No family had anything to offer, for instance because each has evolved already or
            // the player's fame is too low. The level then gets an ordinary offer.
            if (mutationList_.empty()) {
                AddStatMutationsToList(level);
                AddForbiddenMutationsToList(level);
            }
        }
    } else {
        AddStatMutationsToList(level);
        AddForbiddenMutationsToList(level);
    }
    // The shuffle must come before the cut below: the cards are the first entries of the list, so
    // an unshuffled one would keep showing the pool that was added first.
    ShuffleMutationList();

    // A negative maximum is raised to 0 first, since the cast to size_t would turn it into a huge
    // number. With 7 candidates and a maximum of 3 there are 3 cards; with 2 candidates there are
    // 2.
    const size_t shown = std::min(mutationList_.size(), static_cast<size_t>(std::max(maxMutationChoice, 0)));
    engine::Transform* parent = MutationChoiceList.get();
    if (MutationChoiceTemplate == nullptr && shown > 0) {
        world().log().Error("MutationManager: no MutationChoiceTemplate; the offer shows no card");
    }
    for (size_t i = 0; i < shown && MutationChoiceTemplate != nullptr; ++i) {
        // Without a MutationChoiceList the cards go under the manager's own transform.
        engine::Transform* at = parent != nullptr ? parent : transform();
        UI_MutationChoice* choice = engine::Instantiate(gameObject()->scene(), MutationChoiceTemplate, at->position(),
                                                        engine::Quaternion::identity(), at);
        if (choice == nullptr) continue;
        lastCreatedMutationChoices_.push_back(choice);
        choice->InitializeMutationChoice(mutationList_[i]);
    }
    // A card that is already gone must not count, or an offer left with none would keep
    // EmptyOfferGroup hidden.
    Prune(lastCreatedMutationChoices_);
    // An offer with nothing to choose still opens (and pauses); its Continue button leaves it.
    SetShown(EmptyOfferGroup, lastCreatedMutationChoices_.empty());

    offerOpen_ = true;
    ShowOffer(true);
    if (UI_TotalMinionMutationStat* totals = TotalMinionMutationStatPanel.get()) totals->RefreshUI();
    SetLevelButtonUsable(false);
    if (GameManager* gm = GameManager::Instance.get()) gm->PauseGame();
}

// Two separate draws decide the rare pools, and a reroll makes them afresh. At level 12 the life
// pool joins on a draw of 12 or less and the unique pool on 12 / 4 = 3 or less; below level 4 the
// quotient is 0, so the unique pool cannot join.
void MutationManager::AddStatMutationsToList(int level) {
    engine::Random& random = world().random();
    Append(mutationList_, BasicStatPool);
    if (level > 10) Append(mutationList_, AdvanceStatPool);
    if (LifePoolJoins(level, random.Range(1, 101))) Append(mutationList_, LifePool);
    if (UniquePoolJoins(level, random.Range(1, 101))) Append(mutationList_, localUniquePool_);
}

// Adds nothing for a family that has no basic summon circle or already has its evolution, so a
// family is not offered a second one in the same battle.
void MutationManager::AddMinionEvolutionsToList(BaseMinionType minionType, const std::vector<const SO_Mutation*>& pool) {
    const Player* player = Player::Instance.get();
    if (player == nullptr || !player->CheckHasBasicSummonCircleType(minionType)) return;
    if (minionEvolutionDict_.contains(minionType)) return;
    const int fame = player->GetActualFameLevel();
    for (const SO_Mutation* m : pool) {
        // A negative requirement keeps an evolution out of every offer.
        if (m == nullptr || m->MinionEvolution == nullptr) continue;
        const int required = m->MinionEvolution->FameRequirement;
        // With a fame level of 2, requirements of 0, 1 and 2 pass, while 3 and -1 do not.
        if (required >= 0 && required <= fame) mutationList_.push_back(m);
    }
}

void MutationManager::AddForbiddenMutationsToList(int level) {
    // The limit itself is included: with forbiddenLevel at 40, level 39 adds nothing and level 40
    // goes on to the circle check.
    if (level < forbiddenLevel) return;
    Player* player = Player::Instance.get();
    // Also draws the circle a forbidden mutation chosen from this offer will consume.
    if (player == nullptr || !player->HasValidCircle()) return;
    const int fame = player->GetActualFameLevel();
    for (const SO_Mutation* m : ForbiddenPool) {
        if (m == nullptr || m->ForbiddenMinion == nullptr) continue;
        if (m->ForbiddenMinion->FameRequirement <= fame) mutationList_.push_back(m);
    }
}

void MutationManager::ShuffleMutationList() {
    // Fisher-Yates from the end.
    engine::Random& random = world().random();
    // Range leaves out its upper bound, so j can be any slot not yet settled, the last one
    // included. With 4 entries, j comes from 0 to 3 and is swapped with slot 3, then from 0 to 2
    // with slot 2, then from 0 to 1 with slot 1. Lists of 0 or 1 entries skip the loop.
    int i = static_cast<int>(mutationList_.size());
    while (i > 1) {
        const int j = random.Range(0, i);
        --i;
        std::swap(mutationList_[static_cast<size_t>(j)], mutationList_[static_cast<size_t>(i)]);
    }
}

void MutationManager::SelectMutation(const SO_Mutation* m) {
    if (m == nullptr) return;
    // A missing template is logged, but the choice is still recorded and the offer still closes,
    // so the player is not left on a paused page.
    if (m->MutationTemplate == nullptr) {
        world().log().Error("MutationManager: mutation " + m->UID + " has no MutationTemplate; it does nothing");
    } else {
        // Where a necromancer's power would stand, for the powers a mutation carries.
        const engine::Transform* spot = battle::OverlordSpawnPoint();
        const engine::Vector3 at = spot != nullptr ? spot->position() : engine::Vector3{};
        BaseMutation* mutation =
            engine::Instantiate(gameObject()->scene(), m->MutationTemplate, at, engine::Quaternion::identity(), transform());
        if (mutation != nullptr) {
            // Tracked before activation, so the object is already in createdMutationObjects()
            // while ActivateMutation runs, and ClearMutationActors finds it at the next reset.
            createdMutationObjects_.push_back(mutation);
            mutation->ActivateMutation(m);
        }
    }
    chosenMutations_.push_back(m);
    ClearMutatioChoice();
    // A mutation from the unique pool leaves it for the rest of the battle; one that is not in
    // that pool stays in its own and can be offered again.
    if (auto it = std::find(localUniquePool_.begin(), localUniquePool_.end(), m); it != localUniquePool_.end()) {
        localUniquePool_.erase(it);
    }
    CloseOffer();
}

// Serves both the Continue button and the end of SelectMutation. In the second case the cards have
// been cleared already, and clearing the empty list again does nothing.
void MutationManager::CloseOffer() {
    ClearMutatioChoice();
    ShowOffer(false);
    offerOpen_ = false;
    SetLevelButtonUsable(true);
    const Player* player = Player::Instance.get();
    // Edit mode keeps its own pause; leaving it resumes the battle.
    if (player != nullptr && player->isEditMode()) return;
    if (GameManager* gm = GameManager::Instance.get()) gm->ResumeGame();
}

void MutationManager::RerollMutation() {
    Player* player = Player::Instance.get();
    if (player == nullptr || !offerOpen_) return;
    // Payment comes before any change: if SpendEssence refuses, the present cards stay open to
    // choice, and the note stays up until PopulateMutationList next hides it.
    if (!player->SpendEssence(static_cast<float>(rerollCost_))) {
        // The status line lies under the page: the page says it too.
        SetShown(RerollShortNote, true);
        return;
    }
    battle::PlaySFX(RerollSFX, 1.0f, 256, 1, true);
    // The old cards have to go before the new draw, because PopulateMutationList adds its cards to
    // the same list.
    ClearMutatioChoice();
    PopulateMutationList();
}

void MutationManager::ClearMutatioChoice() {
    for (const auto& c : lastCreatedMutationChoices_) {
        if (UI_MutationChoice* choice = c.get()) engine::Destroy(choice->gameObject());
    }
    lastCreatedMutationChoices_.clear();
}

// Destroys the objects but does not take back the bonuses they added; ResetMutations clears those
// itself.
void MutationManager::ClearMutationActors() {
    for (const auto& m : createdMutationObjects_) {
        if (BaseMutation* mutation = m.get()) engine::Destroy(mutation->gameObject());
    }
    createdMutationObjects_.clear();
}

// ResetMutations and OnGameEnded pass false for animated, while opening an offer and CloseOffer
// use the default, true.
void MutationManager::ShowOffer(bool shown, bool animated) {
    UI_PageTransition::SetShown(MutationGroup.get(), shown, animated);
}

// Switched off when an offer opens and on again by each path that closes it; a closing path that
// left this out would leave the level button dead.
void MutationManager::SetLevelButtonUsable(bool usable) {
    // One offer at a time: another level-up waits until this one is chosen.
    const Player* player = Player::Instance.get();
    if (player == nullptr) return;
    if (engine::ui::Button* b = player->LevelButton.get()) b->interactable = usable;
}

// ---- contributions ---------------------------------------------------------------------------

bool MutationManager::AddStat(std::vector<float>& list, float bonus, float& value, float base) {
    // A zero is not recorded, and the false result spares the caller a panel refresh.
    if (bonus == 0.0f) return false;
    list.push_back(bonus);
    // Contributions add up and do not compound: 0.2 and then 0.1 give 1 + 0.3 = 1.3 with a base of
    // 1, or 0.3 with a base of 0. The sum is rebuilt from the list, so whatever value held before
    // is overwritten.
    value = base + std::accumulate(list.begin(), list.end(), 0.0f);
    return true;
}

void MutationManager::AddHealthBonus(float bonus) {
    if (AddStat(bonusHealthList, bonus, bonusHealth_, 1.0f)) RefreshStatPanel();
}
void MutationManager::AddDamageBonus(float bonus) {
    if (AddStat(bonusDamageList, bonus, bonusDamage_, 1.0f)) RefreshStatPanel();
}
void MutationManager::AddASPDBonus(float bonus) {
    if (!AddStat(bonusASPDList, bonus, bonusASPD_, 1.0f)) return;
    // The floor holds the sum and not the list. Two contributions of -0.6 give 1 - 1.2 = -0.2,
    // raised to 0.01; a later 0.5 then gives 1 - 0.7 = 0.3, not 0.51.
    bonusASPD_ = std::max(bonusASPD_, kMinASPDBonus);  // attacks never stop altogether
    RefreshStatPanel();
}
void MutationManager::AddRangeBonus(float bonus) {
    if (AddStat(bonusRangeList, bonus, bonusRange_, 1.0f)) RefreshStatPanel();
}
// Crit counts from 0 where the other AddStat bonuses count from 1; the base must match the neutral
// value set in Awake and ResetMutations.
void MutationManager::AddCritBonus(float bonus) {
    if (AddStat(bonusCritList, bonus, bonusCrit_, 0.0f)) RefreshStatPanel();
}
void MutationManager::AddAreaBonus(float bonus) {
    if (AddStat(bonusAreaList, bonus, bonusArea_, 1.0f)) RefreshStatPanel();
}

// Follows the rules of AddStat in whole numbers with a base of 0: a zero is ignored, a negative
// bonus lowers the total.
void MutationManager::AddLifeBonus(int bonus) {
    if (bonus == 0) return;
    bonusLifeList.push_back(bonus);
    bonusLife_ = std::accumulate(bonusLifeList.begin(), bonusLifeList.end(), 0);
    RefreshStatPanel();
}

// Null data is turned away, so every entry in the map is a real evolution and a null from
// MinionEvolution means the family has none.
void MutationManager::SetEvolution(BaseMinionType minionType, const SO_Unit* mutationData) {
    if (mutationData == nullptr || minionEvolutionDict_.contains(minionType)) return;
    minionEvolutionDict_.emplace(minionType, mutationData);
    RefreshStatPanel();
}

void MutationManager::RefreshStatPanel() {
    // In edit mode the circle panel is open: show it the new numbers.
    Player* player = Player::Instance.get();
    if (player != nullptr && player->isEditMode()) player->SetSelectedCircle(player->GetLastCreatedCircle());
}

// Registers the pools, the page's references and the two button methods by name. The offer
// settings and the accumulators are not registered here; their values come from code.
void MutationManager::Describe(engine::TypeBuilder<MutationManager>& t) {
    t.Field("BasicStatPool", &MutationManager::BasicStatPool)
        .Field("AdvanceStatPool", &MutationManager::AdvanceStatPool)
        .Field("LifePool", &MutationManager::LifePool)
        .Field("UniquePool", &MutationManager::UniquePool)
        .Field("ZombiePool", &MutationManager::ZombiePool)
        .Field("SkeletonPool", &MutationManager::SkeletonPool)
        .Field("ShadePool", &MutationManager::ShadePool)
        .Field("CultistPool", &MutationManager::CultistPool)
        .Field("LamiaPool", &MutationManager::LamiaPool)
        .Field("FireElementalPool", &MutationManager::FireElementalPool)
        .Field("VampireBatPool", &MutationManager::VampireBatPool)
        .Field("ArachnePool", &MutationManager::ArachnePool)
        .Field("HeroPool", &MutationManager::HeroPool)
        .Field("ForbiddenPool", &MutationManager::ForbiddenPool)
        .Field("MutationChoiceTemplate", &MutationManager::MutationChoiceTemplate)
        .Field("MutationGroup", &MutationManager::MutationGroup)
        .Field("MutationChoiceList", &MutationManager::MutationChoiceList)
        .Field("RerollMutationCost", &MutationManager::RerollMutationCost)
        .Field("TotalMinionMutationStatPanel", &MutationManager::TotalMinionMutationStatPanel)
        .Field("RerollSFX", &MutationManager::RerollSFX)
        .Field("OfferTitle", &MutationManager::OfferTitle)
        .Field("RerollButton", &MutationManager::RerollButton)
        .Field("EmptyOfferGroup", &MutationManager::EmptyOfferGroup)
        .Field("ContinueButton", &MutationManager::ContinueButton)
        .Field("RerollShortNote", &MutationManager::RerollShortNote)
        .Method("RerollMutation", &MutationManager::RerollMutation)
        .Method("CloseOffer", &MutationManager::CloseOffer);
}

}  // namespace game
