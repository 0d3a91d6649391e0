#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/units/UnitTypes.h"

namespace engine {
class AudioClip;
class Collider2D;
class GameObject;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class FloatingText;
class I_Dragable;
class NecromancerSpriteGroup;
class PowerSystem;
class SO_Necromancer;
class SO_Overlord;
class SO_Player;
class SO_SummoningCircle;
class SO_Unit;
class SummoningCircle;
class UI_CircleStats;
class UI_LeaveBattle;
class Unit;
class VFX;

// The necromancer: the battle's economy (essence, its income and the three prices, the level
// and its level-ups, the summons every circle asks for), the circles the necromancer owns and
// the pool they are drawn from, the board input (presses, drags and the back key, in every
// game state), edit mode and the selected circle, the set-up of each battle (the reset, the
// champion overlord with its health display, the necromancer's power), and the progression
// counters kept between battles (renown, wanted level, crisis levels, skulls, offering
// upgrades), which the save file stores.
class Player : public engine::Behaviour {
public:
    inline static engine::Ref<Player> Instance;

    // ---- designer fields ----
    const SO_Player* PlayerDefaultData = nullptr;
    const SO_Overlord* NecromancerOverlordData = nullptr;  // the necromancer side's own overlord
    const SO_Unit* NecromancerUnitData = nullptr;          // the champion's unit type
    // The playable necromancers in display order; one fewer than them is the highest fame level.
    std::vector<engine::Ref<NecromancerSpriteGroup>> Characters;
    engine::Ref<engine::GameObject> GraveyardObject;       // the board; its collider bounds placement
    engine::Ref<engine::Transform> CircleSpawnPoint;       // new circles are made here, as its children
    engine::Ref<engine::Transform> OverlordSpawnPoint;     // the champion spawns here; status messages appear above it
    engine::Ref<engine::ui::Text> Textbox_Health;          // "{0:F0}/{1:F0}": the champion's health
    const VFX* PlayerSpawnVFX = nullptr;                   // played where the champion spawns
    engine::LayerMask ClickLayer;                          // what presses on the scene can hit
    engine::Ref<UI_LeaveBattle> LeaveBattlePrompt;         // what the back key opens during a battle
    engine::Ref<engine::ui::Text> Textbox_Essence;         // "{0} [+{1:F0}/s]"
    engine::Ref<engine::ui::Text> Textbox_Level;           // "Level {0}"
    engine::Ref<engine::ui::Button> SummonCircleButton;
    engine::Ref<engine::ui::Text> SummonCircleButtonLabel;  // "SUMMON CIRCLE [T{0}]"
    engine::Ref<engine::ui::Text> SummonCircleButtonText;   // the circle price
    engine::Ref<engine::ui::Button> LevelButton;
    engine::Ref<engine::ui::Text> LevelButtonText;          // the level-up price
    engine::Ref<engine::ui::Button> RerollButton;
    engine::Ref<engine::ui::Text> RerollButtonText;         // the reroll price
    engine::Ref<FloatingText> StatusText;
    engine::Ref<engine::ui::Text> PlacementInvalidText;     // why edit mode cannot be left yet
    engine::Ref<UI_CircleStats> CircleStatsPanel;
    const engine::AudioClip* LevelUpSFX = nullptr;
    const engine::AudioClip* CircleRankUpSFX = nullptr;
    const engine::AudioClip* SummonCircleSFX = nullptr;
    const engine::AudioClip* CircleSoldSFX = nullptr;
    const engine::AudioClip* EnterEditModeClickSFX = nullptr;
    const engine::AudioClip* ExitEditModeClickSFX = nullptr;

    // ---- events ----
    engine::Event<const std::vector<Unit*>&> OnSummon;  // after every summon, with what it raised
    engine::Event<int> OnLevelUp;                        // after every level-up, with the new level
    engine::Event<float> OnAnyEssenceSpend;              // after every successful spending
    engine::Event<> OnEditModeEnter;
    engine::Event<> OnEditModeExit;

    // ---- battle state ----
    int level = 0;                               // the necromancer's level in the running battle
    float essence = 100.0f;
    bool canRegenEssence = false;
    float prevCircleCost = 0.0f;  // the price paid for the last circle bought
    float currCircleCost = 0.0f;
    float currRerollCost = 0.0f;
    float currLevelCost = 0.0f;
    static constexpr float circleCostIncrement = 5.0f;
    static constexpr float levelCostIncrement = 10.0f;
    float circleCostMod = 1.0f;  // set by powers after the battle start
    float levelCostMod = 1.0f;
    const SO_Overlord* overlordData = nullptr;  // the overlord chosen for the next battle

    // ---- board input ----
    engine::Vector2 touchPos;  // world position of the last press or drag
    bool isTouched = false;    // a press is held
    // The board's position and local scale as the necromancer found it; the battle start puts
    // it back (actions may enlarge it during a battle).
    engine::Vector3 defaultGraveyardPosition;
    engine::Vector3 defaultGraveyardSize{1, 1, 1};

    float essenceRegen() const { return essenceRegen_; }
    bool isEditMode() const { return isEditMode_; }

    // ---- essence, prices and level ----
    void IncreaseEssence(float amount);
    // False (with the "Not enough essence!" message, nothing changed) when amount > essence.
    bool SpendEssence(float amount);
    void StartEssenceGeneration();
    void StopEssenceGeneration();
    // The base income plus every board circle's; shown at once.
    void UpdateEssenceGeneration();
    void LevelUp();
    int GetLevel() const { return level; }
    // The circle tier the buy button shows: 7 at levels 0-9 down to 1 from level 60.
    static int CircleTier(int necromancerLevel);
    // The price of the next level-up after paying `currentCost` at level `levelBefore`.
    static float NextLevelCost(float currentCost, int levelBefore, float costMod);
    // After buying a circle at `paid`: the reroll price, and the next circle's price.
    static float NextRerollCost(float paid);
    static float NextCircleCost(float currentCost, float costMod);

    // Every summon of a circle: `amount` units of `newMinionData` (ceil for fractions), each of
    // which becomes `evolutionData` with `evolutionChance`, the first at `spawnPosition`, the
    // others scattered by up to `spawnOffset` on each axis. Nothing at 12 frames a second or
    // fewer (with the LOW FPS message).
    void SummonMinion(const SO_Unit* newMinionData, float amount, const SO_Unit* evolutionData, float evolutionChance,
                      engine::Vector2 spawnPosition, float spawnOffset);
    // A unit evolves when chance × 100 reaches its draw (a whole number from 1 to 100).
    static bool EvolutionRollWins(float evolutionChance, int draw);

    void UpdateEssenceUI();
    void UpdateLevelUI();
    void UpdateRerollUI();
    void UpdateCircleUI();
    void ShowStatus(const std::string& message);

    // ---- circles ----
    // Buys a circle (true, bound to the buy button) or makes one for free (false).
    void SpawnSummoningCircle(bool requiresEssence);
    void RerollSummoningCircle();
    void SellSummoningCircle(SummoningCircle* circleToSell);
    void RemoveSummoningCircle(SummoningCircle* circleToRemove);
    void ConsumeCircle(SummoningCircle* circleToConsume) { RemoveSummoningCircle(circleToConsume); }
    bool HasValidCircle();
    SummoningCircle* GetValidCircle() const { return randomValidCircle_.get(); }
    SummoningCircle* GetLastCreatedCircle() const { return lastCreatedCircle_.get(); }
    void ShowRerollButton(bool canShow);
    // The circle types of this battle: the basic list without those above the fame level.
    void BuildCirclePool();
    const std::vector<const SO_SummoningCircle*>& circlePool() const { return circlePool_; }
    std::vector<SummoningCircle*> activeCircleList() const;
    bool CheckHasBasicSummonCircleType(BaseMinionType circleType) const;

    // ---- board input ----
    // Starts a drag on, or presses, what a press hit.
    void CheckDragObj(engine::Collider2D* hit);
    void CheckClickObj(engine::Collider2D* hit);
    // Ends the current drag as if the finger had been lifted.
    void ForceDragEnd();
    // A current touch is over an interface element.
    bool IsUITouched() const;
    // The topmost object on ClickLayer at a world point (among circles at one depth, the one
    // drawn in front), or none.
    engine::Collider2D* FindPressedCollider(engine::Vector2 worldPoint) const;
    // The back key (Escape on desktop): it closes the open credits or help page; otherwise,
    // during a battle it asks before leaving it; elsewhere it
    // moves the game to the background.
    void AndroidBackButton();
    void ResetGraveyard();

    // ---- edit mode and the selected circle ----
    void EnterEditMode();
    // Refused, with the hint, while a circle waits to be placed or overlaps.
    void ExitEditMode();
    void ToggleEditMode();
    void SetSelectedCircle(SummoningCircle* currCircle);
    SummoningCircle* GetSelectedCircle() const { return selectedCircle_.get(); }
    void ShowMinionStatsPanel(bool canShow);
    // Opening the tome pauses the game; closing it resumes it unless edit mode holds the pause.
    void ShowTomeInfo(bool canShow);
    // Every draggable object on the board, front-most first.
    std::vector<I_Dragable*> draggableObjs() const;
    I_Dragable* dragObj() const;
    void SortDragObjsZOrder();
    // At battle end: every circle goes.
    void OnGameEnded();

    // ---- the necromancer and the overlord ----
    // The title page's choice; until one is made, the first playable necromancer.
    void SetNecromancerData(const SO_Necromancer* newNecromancerData, NecromancerSpriteGroup* newSprite);
    const SO_Necromancer* necromancerData() const;
    NecromancerSpriteGroup* necromancerSprite() const;
    void SetOverlordData(const SO_Overlord* newOverlordData) { overlordData = newOverlordData; }
    const SO_Overlord* GetOverlordData() const { return overlordData; }
    // The overlord of this battle: the one chosen on the overlord page, else the necromancer
    // side's own.
    const SO_Overlord* BattleOverlordData() const;
    // At battle start, after the stats, mutations and circle bonuses are reset: the overlord's
    // prespawn powers, the champion with its overlord, the spawn effect, the necromancer's power.
    void SpawnOverlord();
    Unit* GetOverlord() const;
    void UpdateHealthUI();
    void OnOverlordTakeDamage(Unit* attacker, float damageTaken, DamageTypes damageType);
    void OnOverlordHeal(float healAmount);
    void RemoveListeners();

    // ---- progression counters ----
    int FameLevel = 0;
    int FameCurrXP = 0;
    int WantedLevel = 0;
    int Skulls = 0;
    int CrisisLevel = 0;
    int CrisisLevelDefeated = 0;
    bool EndgameUnlockPanelShown = false;
    // Offering upgrade level per minion type key, in the order the keys were first bought
    // (the save file lists them in this order). Absent means 0.
    std::vector<std::pair<std::string, int>> MinionUpgrades;
    float bonusSkullsMod = 0.0f;

    // Set once the scene is up and at every battle start, from the playable necromancers and the
    // wave manager's battles and elite waves.
    void SetProgressionCaps();
    int maxFameLevel() const { return maxFameLevel_; }
    int maxWantedLevel() const { return maxWantedLevel_; }
    void SetMaxFameLevel(int value) { maxFameLevel_ = value < 0 ? 0 : value; }
    void SetMaxWantedLevel(int value) { maxWantedLevel_ = value < 0 ? 0 : value; }
    // The number of elite waves of the wave manager: the crisis level's cap.
    int eliteWaveCount() const { return eliteWaveCount_; }
    void SetEliteWaveCount(int value) { eliteWaveCount_ = value < 0 ? 0 : value; }

    // Fame.
    void IncreaseFameXP(int amount);
    static int GetFameXPToNextLevel(int fameLevel);
    int GetActualFameLevel() const { return FameLevel; }
    int GetActualMaxFameLevel() const { return maxFameLevel_; }

    // Wanted level.
    void IncreaseWantedLevel();
    int GetActualWantedLevel() const { return WantedLevel; }

    // Crisis level.
    void IncreaseCrisisLevel();
    void DecreaseCrisisLevel();
    void IncreaseCrisisLevelDefeated();
    float GetSkullBonusModifier() const;

    // Skulls and offerings.
    void AddSkulls(int amount);
    int GetOfferingCost() const;
    void Offering_UpgradeMinion(const std::string& key, int cost);
    int GetOfferingRefundAmount() const;
    void ResetOfferings();
    // The offering level bought for a minion type key (0 when none).
    int GetMinionUpgradeLevel(const std::string& key) const;
    void SetMinionUpgradeLevel(const std::string& key, int level);

    // Resets the battle state for a new battle (called at battle start).
    void InitPlayerStats();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<Player>& t);

private:
    void ReadMouse();
    void ReadFirstTouch();
    void Press(engine::Vector2 screenPoint);
    void Release();
    void DragTo(engine::Vector2 screenPoint);
    bool ScreenToWorld(engine::Vector2 screenPoint, engine::Vector2& worldPoint) const;
    void CreatePower(const PowerSystem* powerTemplate, engine::Vector2 at);
    void TakeGraveyardDefaults();
    int TotalUpgradeLevels() const;
    engine::Routine EssenceGeneration();
    void SetButtonShown(const engine::Ref<engine::ui::Button>& button, bool shown);
    const SO_Player& Data() const;
    void PlayClip(const engine::AudioClip* clip, float volume, int priority, int limit, bool overwrite);

    float essenceRegen_ = 1.0f;
    bool isEditMode_ = false;
    std::vector<const SO_SummoningCircle*> circlePool_;
    std::vector<engine::Ref<SummoningCircle>> activeCircleList_;
    // The board's draggable objects (the circles), front-most first.
    std::vector<engine::Ref<engine::Behaviour>> draggableObjs_;
    engine::Ref<engine::Behaviour> dragObj_;
    engine::Ref<SummoningCircle> lastCreatedCircle_;
    engine::Ref<SummoningCircle> selectedCircle_;
    engine::Ref<SummoningCircle> randomValidCircle_;
    engine::Transient<engine::RoutineHandle> income_;
    engine::Ref<Unit> overlord_;
    const SO_Necromancer* necromancerData_ = nullptr;
    engine::Ref<NecromancerSpriteGroup> necromancerSprite_;
    engine::Ref<engine::GameObject> graveyardDefaultsOf_;  // the board the defaults were taken from

    int maxFameLevel_ = 0;
    int maxWantedLevel_ = 0;
    int eliteWaveCount_ = 0;
};

}  // namespace game
