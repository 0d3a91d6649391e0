#pragma once

#include <map>
#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/units/UnitTypes.h"

namespace engine {
class AudioClip;
class GameObject;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class BaseMutation;
class SO_Mutation;
class SO_Unit;
class UI_MutationChoice;
class UI_TotalMinionMutationStat;

// The level-up offers and what they leave behind. Every level-up in a battle pauses it and
// offers up to maxMutationChoice mutations drawn from the designers' pools by the necromancer's
// level (evolution levels offer the families' evolutions, forbidden minions come from
// forbiddenLevel on while a circle stands validly placed); the player may reroll the offer for
// essence, and the choice takes effect at once for the rest of the battle. The manager keeps
// the run-wide results: seven stat accumulators that player-side units, their effects and the
// stat panels read, and the evolution each minion family has been given. Powers feed the same
// accumulators and change the offer settings. Reset at every battle start.
class MutationManager : public engine::Behaviour {
public:
    inline static engine::Ref<MutationManager> Instance;

    // ---- designer data: the pools ----
    std::vector<const SO_Mutation*> BasicStatPool;    // at every ordinary level
    std::vector<const SO_Mutation*> AdvanceStatPool;  // added from level 11 on
    std::vector<const SO_Mutation*> LifePool;         // with a chance of the level in percent
    std::vector<const SO_Mutation*> UniquePool;       // with a chance of a quarter of it; once a battle
    std::vector<const SO_Mutation*> ZombiePool, SkeletonPool, ShadePool, CultistPool, LamiaPool, FireElementalPool,
        VampireBatPool, ArachnePool;                  // one family's evolutions each
    std::vector<const SO_Mutation*> HeroPool;         // no offer draws from it
    std::vector<const SO_Mutation*> ForbiddenPool;

    // ---- designer data: the offer page ----
    const UI_MutationChoice* MutationChoiceTemplate = nullptr;  // one card per offered mutation
    engine::Ref<engine::GameObject> MutationGroup;              // the page, shown and hidden whole
    engine::Ref<engine::Transform> MutationChoiceList;          // where the cards go
    engine::Ref<engine::ui::Text> RerollMutationCost;
    engine::Ref<UI_TotalMinionMutationStat> TotalMinionMutationStatPanel;
    const engine::AudioClip* RerollSFX = nullptr;
    engine::Ref<engine::ui::Text> OfferTitle;          // "LEVEL {0}!"
    engine::Ref<engine::ui::Button> RerollButton;      // bound to RerollMutation here
    engine::Ref<engine::GameObject> EmptyOfferGroup;   // shown when an offer has nothing to choose
    engine::Ref<engine::ui::Button> ContinueButton;    // closes such an offer
    engine::Ref<engine::GameObject> RerollShortNote;   // says a reroll found the essence short

    // ---- offer settings (powers set them after the reset) ----
    bool forbiddenReplaceEvolution = false;  // evolution levels offer forbidden minions instead
    int forbiddenLevel = 40;                 // forbidden minions are offered from this level on
    int maxMutationChoice = 3;               // cards an offer shows at most

    // ---- the accumulators: 1 (0 for crit and lives) plus every contribution so far ----
    float bonusHealth() const { return bonusHealth_; }
    float bonusDamage() const { return bonusDamage_; }
    float bonusASPD() const { return bonusASPD_; }  // never below 0.01
    float bonusRange() const { return bonusRange_; }
    float bonusCrit() const { return bonusCrit_; }
    float bonusArea() const { return bonusArea_; }
    int bonusLife() const { return bonusLife_; }
    // Every contribution in the order it came.
    std::vector<float> bonusHealthList, bonusDamageList, bonusASPDList, bonusRangeList, bonusCritList, bonusAreaList;
    std::vector<int> bonusLifeList;

    // ---- evolutions ----
    const std::map<BaseMinionType, const SO_Unit*>& minionEvolutionDict() const { return minionEvolutionDict_; }
    // The family's evolution this battle (null without one).
    const SO_Unit* MinionEvolution(BaseMinionType family) const;
    const SO_Unit* heroEvolution() const { return heroEvolution_; }

    // ---- the offer ----
    const std::vector<const SO_Mutation*>& mutationList() const { return mutationList_; }  // its candidates
    std::vector<UI_MutationChoice*> lastCreatedMutationChoices() const;                     // its cards
    const std::vector<const SO_Mutation*>& localUniquePool() const { return localUniquePool_; }
    int rerollCost() const { return rerollCost_; }
    // True from the offer until its choice (or, for an empty offer, until Continue).
    bool isOfferOpen() const { return offerOpen_; }
    // The mutation objects created by the choices of this battle that still exist.
    std::vector<BaseMutation*> createdMutationObjects() const;
    // Every mutation chosen in this battle, in the order chosen (the tome lists them).
    const std::vector<const SO_Mutation*>& chosenMutations() const { return chosenMutations_; }

    // ---- operations ----
    void ResetMutations();
    // Builds, shows and pauses for an offer at the necromancer's level (after the level-up).
    void PopulateMutationList();
    void SelectMutation(const SO_Mutation* mutation);
    // Pays 5 x level and draws the offer again; nothing changes when the essence is short.
    void RerollMutation();
    // Leaves an offer that had nothing to choose: the page closes and the battle goes on.
    void CloseOffer();

    void AddHealthBonus(float bonus);
    void AddDamageBonus(float bonus);
    void AddASPDBonus(float bonus);
    void AddRangeBonus(float bonus);
    void AddCritBonus(float bonus);
    void AddAreaBonus(float bonus);
    void AddLifeBonus(int bonus);
    // A family keeps the first evolution registered for it this battle.
    void SetEvolution(BaseMinionType minionType, const SO_Unit* mutationData);
    void SetHero(const SO_Unit* heroData) { heroEvolution_ = heroData; }

    // The offer's steps, under their own names.
    void AddStatMutationsToList(int level);
    void AddMinionEvolutionsToList(BaseMinionType minionType, const std::vector<const SO_Mutation*>& pool);
    void AddForbiddenMutationsToList(int level);
    void ShuffleMutationList();
    void ClearMutatioChoice();
    void ClearMutationActors();
    void RefreshStatPanel();

    // The chances, for a whole-number draw from 1 to 100: the life pool joins an offer at
    // level L when draw <= L, the unique pool when draw <= floor(L / 4).
    static bool LifePoolJoins(int level, int draw) { return draw <= level; }
    static bool UniquePoolJoins(int level, int draw) { return draw <= level / 4; }
    static bool IsEvolutionLevel(int level) { return level >= 10 && level <= 60 && level % 10 == 0; }
    // The evolution pool of a family.
    const std::vector<const SO_Mutation*>& EvolutionPool(BaseMinionType family) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<MutationManager>& t);

private:
    // Records a non-zero contribution and sets the accumulator to base + the sum (false for 0).
    static bool AddStat(std::vector<float>& list, float bonus, float& value, float base);
    void ShowOffer(bool shown, bool animated = true);
    void SetLevelButtonUsable(bool usable);
    void OnGameEnded();

    float bonusHealth_ = 0.0f, bonusDamage_ = 0.0f, bonusASPD_ = 0.0f, bonusRange_ = 0.0f, bonusCrit_ = 0.0f,
          bonusArea_ = 0.0f;
    int bonusLife_ = 0;
    std::map<BaseMinionType, const SO_Unit*> minionEvolutionDict_;
    const SO_Unit* heroEvolution_ = nullptr;
    std::vector<const SO_Mutation*> mutationList_;
    std::vector<engine::Ref<UI_MutationChoice>> lastCreatedMutationChoices_;
    std::vector<engine::Ref<BaseMutation>> createdMutationObjects_;
    std::vector<const SO_Mutation*> localUniquePool_;
    std::vector<const SO_Mutation*> chosenMutations_;
    int rerollCost_ = 0;
    bool offerOpen_ = false;
};

}  // namespace game
