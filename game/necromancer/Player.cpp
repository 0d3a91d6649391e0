/*
 * Runs the player's side of a battle and the progress around it. InitPlayerStats resets essence,
 * prices and level, and must run before circles are summoned, since it fills the pool they are
 * drawn from. Update turns mouse or touch input into Press, DragTo and Release, which act on the
 * piece held in dragObj_. A new circle opens edit mode, which pauses the game and cannot be left
 * while a piece waits for its place. Essence comes in through a routine and through sales and
 * leaves through SpendEssence. Fame decides which circle types are drawn, and skulls buy minion
 * upgrades.
 */
#include "game/necromancer/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/circles/SO_SummoningCircle.h"
#include "game/circles/SummoningCircle.h"
#include "game/factory/FloatingText.h"
#include "game/factory/ObjectFactory.h"
#include "game/factory/VFX.h"
#include "game/flow/GameConstants.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStats.h"
#include "game/flow/Singleton.h"
#include "game/necromancer/I_Clickable.h"
#include "game/necromancer/NecromancerSpriteGroup.h"
#include "game/necromancer/SO_Necromancer.h"
#include "game/necromancer/SO_Player.h"
#include "game/overlord/Overlord.h"
#include "game/overlord/SO_Overlord.h"
#include "game/powers/PowerSystem.h"
#include "game/powers/SO_Power.h"
#include "game/ui/LabelWriting.h"
#include "game/ui/UI_CircleStats.h"
#include "game/ui/UI_CreditsPage.h"
#include "game/ui/UI_HelpPage.h"
#include "game/ui/UI_LeaveBattle.h"
#include "game/units/BattleServices.h"
#include "game/units/HealthSystem.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"

namespace game {

namespace {
// Callers add in 64 bits and pass the sum here, so a large gain meets the maximum instead of
// wrapping round to a negative balance.
int ClampSkulls(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, GameConstants::maximumSkull));
}

// Prices are whole numbers: every new price is floored at 0 and its fraction dropped.
float WholePrice(float value) { return std::trunc(std::max(std::floor(value), 0.0f)); }

// The designers' defaults, for a scene whose necromancer has no data.
const SO_Player& DefaultPlayerData() {
    static const SO_Player data;
    return data;
}

template <class T>
void Prune(std::vector<engine::Ref<T>>& refs) {
    // A reference turns false once its object is gone, so what remains can be used without a
    // further check until something else is destroyed.
    std::erase_if(refs, [](const engine::Ref<T>& r) { return !r; });
}

// A press looks only at objects at these depths (the board and what stands on it).
constexpr float kPressMinDepth = -1.0f;
constexpr float kPressMaxDepth = 100.0f;
}  // namespace

void Player::Awake() {
    // A second necromancer fails to register and stops here, leaving the first one as the
    // instance.
    if (!RegisterSingleton(this, Instance)) return;
    TakeGraveyardDefaults();
}

void Player::Start() {
    // Every object of the scene is up: the caps hold from the first page on, not only from the
    // first battle, so nothing loaded or earned before it is clamped against a cap of 0.
    SetProgressionCaps();
    // Awake may have found no board yet; this second try leaves defaults that were already taken
    // alone.
    if (!graveyardDefaultsOf_) TakeGraveyardDefaults();
    // The game manager may come after the necromancer in the scene: listen once both exist.
    if (GameManager* gm = GameManager::Instance.get()) gm->OnGameEnd.AddListener(this, [this] { OnGameEnded(); });
    // The battle interface's price buttons call the necromancer; the interface may live in a
    // template of its own, so they are bound here rather than in the scene file.
    auto bind = [this](const engine::Ref<engine::ui::Button>& button, std::function<void()> action) {
        // A button the scene leaves unassigned is skipped, so a partial interface still starts.
        if (engine::ui::Button* b = button.get()) b->OnClick.AddListener(this, std::move(action));
    };
    bind(SummonCircleButton, [this] { SpawnSummoningCircle(true); });
    bind(RerollButton, [this] { RerollSummoningCircle(); });
    bind(LevelButton, [this] { LevelUp(); });
}

void Player::OnDestroy() {
    // The listener captured this object, so it has to go before the object does; otherwise the end
    // of a game would call into a destroyed necromancer.
    if (GameManager* gm = GameManager::Instance.get()) gm->OnGameEnd.RemoveListeners(this);
    ClearSingleton(this, Instance);
}

const SO_Player& Player::Data() const { return PlayerDefaultData != nullptr ? *PlayerDefaultData : DefaultPlayerData(); }

// Puts the battle values back to their start. Fame has to be known by now, as both the circle pool
// and the opening essence depend on it, and the numbers are set before the labels that print them
// are refreshed.
void Player::InitPlayerStats() {
    activeCircleList_.clear();
    ResetGraveyard();
    level = 0;
    SetProgressionCaps();
    BuildCirclePool();
    const SO_Player& data = Data();
    essence = data.StartingEssencePerFameLevel * static_cast<float>(GetActualFameLevel());
    essenceRegen_ = data.EssenceGeneration;
    // Prices start at 0, so the first circle and the first level-up cost nothing; the first
    // purchase of each then sets a real price.
    currCircleCost = 0.0f;
    currRerollCost = 0.0f;
    currLevelCost = 0.0f;
    prevCircleCost = 0.0f;
    circleCostMod = 1.0f;
    levelCostMod = 1.0f;
    bonusSkullsMod = 0.0f;
    UpdateEssenceUI();
    UpdateLevelUI();
    UpdateRerollUI();
    UpdateCircleUI();
    // Hiding the reroll button also brings the summon button back, as the two are shown in turn.
    ShowRerollButton(false);
    ShowMinionStatsPanel(false);
    // A hint or a drag left over from the last battle (one given up in edit mode) goes too.
    if (engine::ui::Text* hint = PlacementInvalidText.get()) hint->gameObject()->SetActive(false);
    dragObj_ = nullptr;
    isTouched = false;
    isEditMode_ = false;
}

// Fame and wanted levels count from 0, so their caps are one less than the number of entries: five
// characters give a highest fame level of 4. The elite wave count is passed on as it is.
void Player::SetProgressionCaps() {
    SetMaxFameLevel(static_cast<int>(Characters.size()) - 1);
    SetMaxWantedLevel(battle::BattleDataCount() - 1);
    SetEliteWaveCount(battle::EliteWaveCount());
}

void Player::TakeGraveyardDefaults() {
    engine::GameObject* board = GraveyardObject.get();
    if (board == nullptr) return;
    // Remembers which board the defaults belong to, so ResetGraveyard can tell a replaced board
    // from the one that was measured.
    graveyardDefaultsOf_ = board;
    defaultGraveyardPosition = board->transform()->position();
    defaultGraveyardSize = board->transform()->localScale();
}

void Player::ResetGraveyard() {
    engine::GameObject* board = GraveyardObject.get();
    if (board == nullptr) return;
    // A board given after the necromancer was made is taken as it stands the first time.
    if (graveyardDefaultsOf_.get() != board) {
        TakeGraveyardDefaults();
        return;
    }
    board->transform()->SetPosition(defaultGraveyardPosition);
    board->transform()->SetLocalScale(defaultGraveyardSize);
}

// ---- essence ------------------------------------------------------------------------------

void Player::IncreaseEssence(float amount) {
    // Income from the routine and refunds from sales both pass through here, so the statistic
    // counts the two together.
    essence += amount;
    UpdateEssenceUI();
    if (GameStats* stats = GameStats::Instance.get()) stats->EssenceGained += amount;
}

// Pays the whole amount or nothing. Having exactly the price is enough, and a price of 0 passes
// with an empty purse. On failure the player sees the message and no listener or statistic hears
// of it, so callers only need to stop on false.
bool Player::SpendEssence(float amount) {
    if (amount > essence) {
        ShowStatus("Not enough <color=#D354ED>essence!</color>");
        return false;
    }
    essence -= amount;
    OnAnyEssenceSpend.Invoke(amount);
    if (GameStats* stats = GameStats::Instance.get()) stats->EssenceSpent += amount;
    UpdateEssenceUI();
    return true;
}

void Player::StartEssenceGeneration() {
    // A routine still running from before is stopped first; two at once would pay the income
    // twice.
    if (*income_) StopRoutine(*income_);
    // The flag is raised before the routine starts, because the loop checks it first and would end
    // at once.
    canRegenEssence = true;
    *income_ = StartRoutine(EssenceGeneration());
}

void Player::StopEssenceGeneration() {
    canRegenEssence = false;
    if (*income_) StopRoutine(*income_);
    *income_ = {};
}

engine::Routine Player::EssenceGeneration() {
    // About once a frame: wait as long as this frame lasted, then pay for the frame the wait
    // ended in. Game time, so income follows the speed and stands still while paused.
    while (canRegenEssence) {
        co_await engine::WaitForSeconds(world().time().frameDeltaTime);
        // Generation may have been switched off during the wait, and that last frame is then not
        // paid.
        if (!canRegenEssence) break;
        // The rate is per second and read anew each time, so a changed rate applies without a
        // restart: 10 per second over a frame of 0.02 seconds pays 0.2.
        IncreaseEssence(essenceRegen_ * world().time().frameDeltaTime);
    }
}

// Adds the rate up from the base again rather than adjusting the old one, so a piece that has gone
// stops counting without having to be subtracted. Leaving edit mode calls it, which is when a
// newly placed circle's share begins to count.
void Player::UpdateEssenceGeneration() {
    float regen = Data().EssenceGeneration;
    for (I_Dragable* d : draggableObjs()) regen += d->GetEssenceGeneration();
    essenceRegen_ = regen;
    UpdateEssenceUI();
}

// ---- prices and level ---------------------------------------------------------------------

float Player::NextRerollCost(float paid) { return std::max(std::ceil(paid * 0.25f), 0.0f); }

// Raises the price by a fixed step scaled by the modifier, so prices grow evenly; a modifier of
// 0.5 halves the step, not the price already reached.
float Player::NextCircleCost(float currentCost, float costMod) {
    return WholePrice(currentCost + costMod * circleCostIncrement);
}

// The level passed in is the one held before the level-up. Whole-number division makes the step
// factor 1 for levels 0 to 14 and 2 from 15 to 29.
float Player::NextLevelCost(float currentCost, int levelBefore, float costMod) {
    // The step grows by 10 every 15 levels: 10 per level up to 15, 20 up to 30, ...
    return WholePrice(currentCost + costMod * levelCostIncrement * static_cast<float>(levelBefore / 15 + 1));
}

// A lower number is a better tier: levels 0 to 9 give 7, level 10 gives 6, level 60 gives 1, and
// higher levels stay at 1.
int Player::CircleTier(int necromancerLevel) { return std::max(7 - necromancerLevel / 10, 1); }

// Spends first, so a refused payment changes neither level nor price. Listeners are told once the
// level and the next price are both in place, and the mutation offer comes last, after the labels
// show the new level.
void Player::LevelUp() {
    if (!SpendEssence(currLevelCost)) return;
    const int before = level;
    currLevelCost = NextLevelCost(currLevelCost, before, levelCostMod);
    level = before + 1;
    OnLevelUp.Invoke(level);
    UpdateLevelUI();
    PlayClip(LevelUpSFX, 1.0f, 10, 1, true);
    battle::OfferMutations();
}

// The balance is rounded down so the label never promises a coin that cannot be spent: 9.9 reads
// as 9, and a price of 10 is still refused.
void Player::UpdateEssenceUI() {
    SetText(Textbox_Essence, engine::Format("{0} [+{1:F0}/s]", static_cast<long long>(std::floor(essence)), essenceRegen_));
}

void Player::UpdateLevelUI() {
    SetText(Textbox_Level, engine::Format("Level {0}", level));
    const int tier = CircleTier(level);
    SetText(SummonCircleButtonLabel, engine::Format("SUMMON CIRCLE [T{0}]", tier));
    SetText(LevelButtonText, engine::FloatToString(currLevelCost));
    // These are exactly the levels at which CircleTier changes. Level 0 is left out, so the
    // refresh at the start of a battle stays silent, and beyond 60 the tier no longer moves.
    if (level >= 10 && level <= 60 && level % 10 == 0) {
        ShowStatus(engine::Format(
            "<color=red>Summon Circle</color> ranked up to <color=red>Tier {0}</color>!\nYou can now summon better circles!",
            tier));
        PlayClip(CircleRankUpSFX, 1.0f, 5, 1, true);
    }
}

void Player::UpdateRerollUI() {
    SetText(RerollButtonText, engine::FloatToString(currRerollCost));
}

void Player::UpdateCircleUI() {
    SetText(SummonCircleButtonText, engine::FloatToString(currCircleCost));
}

void Player::ShowStatus(const std::string& message) {
    FloatingText* status = StatusText.get();
    // With no text object assigned the message is dropped, so callers may report freely.
    if (status == nullptr) return;
    const engine::Transform* at = OverlordSpawnPoint.get();
    status->ShowFloatingText(message, at != nullptr ? at->position() : transform()->position(), 10.0f);
}

void Player::PlayClip(const engine::AudioClip* clip, float volume, int priority, int limit, bool overwrite) {
    battle::PlaySFX(clip, volume, priority, limit, overwrite);
}

// ---- summons ------------------------------------------------------------------------------

void Player::SummonMinion(const SO_Unit* newMinionData, float amount, const SO_Unit* evolutionData,
                          float evolutionChance, engine::Vector2 spawnPosition, float spawnOffset) {
    // When the frame rate is too low the whole summon is dropped: no unit is made, OnSummon is not
    // raised, and the game speed goes back to 1 to ease the load.
    if (!GameConstants::PerformanceCheck_CanSummon(world())) {
        ShowStatus("<color=red>LOW FPS!</color> Summons will stop temporarily!");
        if (GameManager* gm = GameManager::Instance.get()) gm->SetGameSpeed(1.0f);
        return;
    }
    std::vector<Unit*> units;
    ObjectFactory* factory = ObjectFactory::Instance.get();
    if (newMinionData == nullptr) {
        world().log().Warning("No minion data, check SO_Unit!");
    } else {
        engine::Random& random = world().random();
        // Comparing i - 1 with the fractional amount rounds it up: 2.5 makes three units, since 0,
        // 1 and 2 are below it, and 0 or less makes none.
        for (int i = 1; static_cast<float>(i - 1) < amount; ++i) {
            const SO_Unit* data = newMinionData;
            // Each unit rolls for itself, so one summon can mix base and evolved units.
            if (evolutionData != nullptr && EvolutionRollWins(evolutionChance, random.Range(1, 101))) data = evolutionData;
            if (factory == nullptr) continue;
            // The first unit stands exactly on the spawn point; the others are given an offset
            // range to both sides so they do not pile up on it.
            Unit* unit = i == 1 ? factory->SpawnUnitAtPoint(data, spawnPosition, Prefixes::None)
                                : factory->SpawnUnitAtPoint(data, spawnPosition, -spawnOffset, spawnOffset, Prefixes::None);
            if (unit != nullptr) units.push_back(unit);
        }
    }
    // Raised even when nothing was made, so listeners must cope with an empty list.
    OnSummon.Invoke(units);
}

// The draw runs from 1 to 100. A chance of 0.25 wins on 1 to 25, which is 25 draws in 100; a
// chance of 0 never wins, because the lowest draw is 1.
bool Player::EvolutionRollWins(float evolutionChance, int draw) {
    // A hair of slack so that a chance such as 0.29 (28.999998 after the float product) still
    // covers a draw of 29.
    return evolutionChance * 100.0f + 1e-4f >= static_cast<float>(draw);
}

// ---- circles ------------------------------------------------------------------------------

void Player::BuildCirclePool() {
    // Works on a copy, so the designers' list keeps the types that fame still locks and a later
    // battle can let them in.
    circlePool_ = Data().BasicSummoningCircleList;
    const int fame = GetActualFameLevel();
    // Runs from the back, so an erase shifts only entries already looked at. The designers' order
    // survives, which matters because the tutorial takes the first entry.
    for (size_t i = circlePool_.size(); i-- > 0;) {
        const SO_SummoningCircle* type = circlePool_[i];
        // A type without a minion cannot summon anything: it never enters the pool.
        if (type == nullptr || type->MinionToSummon == nullptr || type->MinionToSummon->FameRequirement > fame) {
            circlePool_.erase(circlePool_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Leaves out circles that have been destroyed. The plain pointers are meant for use at once, not
// for keeping.
std::vector<SummoningCircle*> Player::activeCircleList() const {
    std::vector<SummoningCircle*> out;
    for (const auto& c : activeCircleList_) {
        if (SummoningCircle* circle = c.get()) out.push_back(circle);
    }
    return out;
}

// Entries are read without a null check, which holds because BuildCirclePool has already thrown
// empty ones out.
bool Player::CheckHasBasicSummonCircleType(BaseMinionType circleType) const {
    return std::any_of(circlePool_.begin(), circlePool_.end(),
                       [circleType](const SO_SummoningCircle* t) { return t->CircleBaseType == circleType; });
}

void Player::SpawnSummoningCircle(bool requiresEssence) {
    // Everything that could stop the circle from being made is checked before paying for it.
    const SummoningCircle* prototype = Data().SummoningCircleTemplate;
    if (prototype == nullptr) {
        world().log().Error("Player: SO_Player has no SummoningCircleTemplate; no circle can be made");
        return;
    }
    if (circlePool_.empty()) {
        ShowStatus("No summoning circle answers yet: <color=#D354ED>renown</color> opens more of them!");
        return;
    }
    if (requiresEssence) {
        if (!SpendEssence(currCircleCost)) return;
        // The price paid is saved before it rises, since the reroll and sale prices both come from
        // it. A circle bought for 30 gives a reroll price of 8, a quarter rounded up from 7.5.
        prevCircleCost = currCircleCost;
        currRerollCost = NextRerollCost(prevCircleCost);
        UpdateRerollUI();
        currCircleCost = NextCircleCost(currCircleCost, circleCostMod);
        UpdateCircleUI();
    }
    // Without a spawn point the circle appears at the necromancer's own position and has no
    // parent.
    engine::Transform* parent = CircleSpawnPoint.get();
    engine::Vector3 at = parent != nullptr ? parent->position() : transform()->position();
    SummoningCircle* circle =
        engine::Instantiate(gameObject()->scene(), prototype, at, engine::Quaternion::identity(), parent);
    if (circle == nullptr) return;
    lastCreatedCircle_ = circle;
    size_t index = static_cast<size_t>(world().random().Range(0, static_cast<int>(circlePool_.size())));
    // The tutorial's claim replaces the random draw with the first type in the pool, so that
    // lesson begins with a known circle.
    if (battle::ClaimTutorialFirstCircle()) index = 0;
    // Half the price paid goes along as the circle's value. A rerolled circle skips the payment
    // above, so it still takes half of the original purchase and not of the reroll price.
    circle->InitializeCircle(circlePool_[index], prevCircleCost * 0.5f);
    activeCircleList_.push_back(circle);
    draggableObjs_.push_back(circle);
    // Holding the new circle as the dragged one makes the sort below put it at the front. It must
    // already be in the draggable list, or the sort would reach for a piece not yet tracked.
    dragObj_ = circle;
    SortDragObjsZOrder();
    selectedCircle_ = circle;
    PlayClip(SummonCircleSFX, 1.0f, 128, 2, true);
    // Comes last, so listeners of OnEditModeEnter find the new circle registered and selected.
    EnterEditMode();
}

void Player::RerollSummoningCircle() {
    SummoningCircle* last = lastCreatedCircle_.get();
    if (last == nullptr) return;  // nothing waits to be rerolled: nothing is paid
    if (!SpendEssence(currRerollCost)) return;
    // The old circle goes before the new one is made, because spawning overwrites
    // lastCreatedCircle_. Passing false leaves the prices alone, so a further reroll costs the
    // same and the next circle is no dearer.
    RemoveSummoningCircle(last);
    SpawnSummoningCircle(false);
}

void Player::SellSummoningCircle(SummoningCircle* circleToSell) {
    if (circleToSell == nullptr) return;
    // The refund drops its fraction, so a sell price of 12.5 pays 12.
    IncreaseEssence(std::trunc(circleToSell->sellPrice()));
    RemoveSummoningCircle(circleToSell);
    PlayClip(CircleSoldSFX, 1.0f, 128, 1, false);
}

// Clears the references held here before marking the circle for destruction, so nothing goes on
// using a circle that is about to vanish. Selling, rerolling and the forbidden mutation all come
// through here. The same passes also drop entries whose objects are already gone.
void Player::RemoveSummoningCircle(SummoningCircle* circleToRemove) {
    if (circleToRemove == nullptr) return;
    std::erase_if(draggableObjs_, [&](const engine::Ref<engine::Behaviour>& d) { return !d || d.get() == circleToRemove; });
    std::erase_if(activeCircleList_, [&](const engine::Ref<SummoningCircle>& c) { return !c || c.get() == circleToRemove; });
    for (engine::Ref<SummoningCircle>* ref : {&lastCreatedCircle_, &selectedCircle_, &randomValidCircle_}) {
        if (ref->get() == circleToRemove) *ref = nullptr;
    }
    // Once the drag is dropped, a later Release finds nothing to finish and never calls OnDragEnd
    // on the removed circle.
    if (dragObj_.get() == circleToRemove) dragObj_ = nullptr;
    circleToRemove->MarkDestroy();
}

// Does more than answer: on success it also draws one of the validly placed circles at random into
// randomValidCircle_, so asking again may change the pick.
bool Player::HasValidCircle() {
    // Dead entries go first, because the loop below calls into each circle without checking it.
    Prune(activeCircleList_);
    if (activeCircleList_.empty()) return false;
    std::vector<SummoningCircle*> valid;
    for (const auto& c : activeCircleList_) {
        if (c->GetPlacementType() == PlacementType::Valid) valid.push_back(c.get());
    }
    if (valid.empty()) return false;
    randomValidCircle_ = valid[static_cast<size_t>(world().random().Range(0, static_cast<int>(valid.size())))];
    return true;
}

void Player::SetButtonShown(const engine::Ref<engine::ui::Button>& button, bool shown) {
    if (engine::ui::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

// The reroll and summon buttons are opposites: showing one hides the other.
void Player::ShowRerollButton(bool canShow) {
    SetButtonShown(RerollButton, canShow);
    SetButtonShown(SummonCircleButton, !canShow);
    if (canShow) UpdateRerollUI();
}

// ---- edit mode and the selected circle ------------------------------------------------------

void Player::EnterEditMode() {
    // A repeated call does nothing, so listeners hear one entry and the game is asked to pause
    // once. Summoning a circle while already editing depends on this.
    if (isEditMode_) return;
    isEditMode_ = true;
    OnEditModeEnter.Invoke();
    if (GameManager* gm = GameManager::Instance.get()) gm->PauseGame();
}

// One piece still waiting for a place is enough to refuse: the hint appears and edit mode and the
// pause both stay on. Callers therefore cannot assume the mode has ended.
void Player::ExitEditMode() {
    if (!isEditMode_) return;
    for (I_Dragable* d : draggableObjs()) {
        if (IsWaitingForPlace(d->GetPlacementType())) {
            if (engine::ui::Text* hint = PlacementInvalidText.get()) hint->gameObject()->SetActive(true);
            return;
        }
    }
    if (engine::ui::Text* hint = PlacementInvalidText.get()) hint->gameObject()->SetActive(false);
    // The flag falls before listeners are told, so code they call already sees edit mode as over.
    isEditMode_ = false;
    OnEditModeExit.Invoke();
    ShowMinionStatsPanel(false);
    if (GameManager* gm = GameManager::Instance.get()) gm->ResumeGame();
    UpdateEssenceGeneration();
}

void Player::ToggleEditMode() {
    if (isEditMode_) {
        // The click is played before the attempt, so it is heard even when a waiting piece keeps
        // edit mode open.
        PlayClip(ExitEditModeClickSFX, 1.0f, 256, 1, true);
        ExitEditMode();
    } else {
        PlayClip(EnterEditModeClickSFX, 1.0f, 256, 1, true);
        EnterEditMode();
    }
}

// Fills the panel without showing it; ShowMinionStatsPanel decides that. Null is ignored and keeps
// the earlier selection.
void Player::SetSelectedCircle(SummoningCircle* currCircle) {
    if (currCircle == nullptr) return;
    selectedCircle_ = currCircle;
    if (UI_CircleStats* panel = CircleStatsPanel.get()) panel->SetStats(currCircle);
}

void Player::ShowMinionStatsPanel(bool canShow) {
    if (UI_CircleStats* panel = CircleStatsPanel.get()) panel->gameObject()->SetActive(canShow);
}

// The list holds engine behaviours, since those are what a reference can follow, and the drag
// interface is reached by a cast. A destroyed piece casts to null and is left out.
std::vector<I_Dragable*> Player::draggableObjs() const {
    std::vector<I_Dragable*> out;
    for (const auto& d : draggableObjs_) {
        if (auto* dragable = dynamic_cast<I_Dragable*>(d.get())) out.push_back(dragable);
    }
    return out;
}

I_Dragable* Player::dragObj() const { return dynamic_cast<I_Dragable*>(dragObj_.get()); }

// Moves the dragged piece to the start of the list and keeps the others in order, then hands out
// depths two apart. With A, B, C and C dragged, C gets 0, A gets 2 and B gets 4.
// FindPressedCollider reads the same order to tell which piece is in front.
void Player::SortDragObjsZOrder() {
    Prune(draggableObjs_);
    if (engine::Behaviour* front = dragObj_.get()) {
        std::erase_if(draggableObjs_, [front](const engine::Ref<engine::Behaviour>& d) { return d.get() == front; });
        draggableObjs_.insert(draggableObjs_.begin(), front);
    }
    std::vector<I_Dragable*> all = draggableObjs();
    for (size_t i = 0; i < all.size(); ++i) all[i]->UpdateZOrder(2.0f * static_cast<float>(i));
}

void Player::OnGameEnded() {
    // Walks a separate list, so the members can be emptied afterwards without disturbing the loop.
    // The references are cleared at once, leaving nothing from this battle for the next.
    std::vector<I_Dragable*> all = draggableObjs();
    for (size_t i = all.size(); i-- > 0;) all[i]->MarkDestroy();
    draggableObjs_.clear();
    activeCircleList_.clear();
    dragObj_ = nullptr;
    lastCreatedCircle_ = nullptr;
    selectedCircle_ = nullptr;
    randomValidCircle_ = nullptr;
}

// Closing the tome during edit mode leaves the game paused, because that pause belongs to edit
// mode and ends in ExitEditMode.
void Player::ShowTomeInfo(bool canShow) {
    GameManager* gm = GameManager::Instance.get();
    if (gm == nullptr) return;
    if (canShow) gm->PauseGame();
    else if (!isEditMode_) gm->ResumeGame();
}

// ---- board input ------------------------------------------------------------------------------

void Player::Update() {
    engine::Input& input = world().GetSystem<engine::Input>();
    // A device counts as touch or mouse and only that one is read, so a finger is not handled a
    // second time as a pointer.
    if (input.touchDevice()) ReadFirstTouch();
    else ReadMouse();
    if (input.backKeyDown()) AndroidBackButton();
}

void Player::ReadMouse() {
    const engine::Input& input = world().GetSystem<engine::Input>();
    const engine::Vector2 pointer = input.mousePosition();
    // A click quicker than a frame comes down and up in the same frame: both are handled.
    const bool pressed = input.GetMouseButtonDown(0);
    const bool released = input.GetMouseButtonUp(0);
    // A click selects the circle it lands on, as a touch does: a mouse player has no other way
    // to open a circle's panel without moving it.
    if (pressed && !world().GetSystem<engine::ui::UISystem>().IsPointerOverUI(pointer)) Press(pointer);
    // Letting go counts even over the interface, or a circle dropped on a button would stay held.
    // A drag step is skipped in the frame of the press, as CheckDragObj has already made the first
    // one.
    if (released) Release();
    else if (!pressed && isTouched && dragObj_) DragTo(pointer);
}

void Player::ReadFirstTouch() {
    const engine::Input& input = world().GetSystem<engine::Input>();
    if (input.touchCount() == 0) return;
    // Only the first touch is followed; further fingers neither press nor drag.
    const engine::Touch touch = input.GetTouch(0);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            if (!IsUITouched()) Press(touch.position);
            break;
        case engine::TouchPhase::Moved:
            if (isTouched && dragObj_) DragTo(touch.position);
            break;
        // A touch the system takes away (a call comes in) ends the drag as a lifted finger does,
        // so no circle is left hanging between two touches.
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            Release();
            break;
        case engine::TouchPhase::Stationary:
            break;
    }
}

// Without a main camera it returns false and leaves the output as it was, and callers then skip
// the input. Depth is dropped, since the board works in two dimensions.
bool Player::ScreenToWorld(engine::Vector2 screenPoint, engine::Vector2& worldPoint) const {
    const engine::Camera* camera = engine::Camera::main(const_cast<engine::World&>(world()));
    if (camera == nullptr) return false;
    const engine::Vector3 w = camera->ScreenToWorldPoint(screenPoint);
    worldPoint = {w.x, w.y};
    return true;
}

// The touch point is stored before the hit is handled, because CheckDragObj starts the drag from
// it. A press on empty ground still counts as touched but holds nothing. One press can drag, click
// and select the same object, in that order.
void Player::Press(engine::Vector2 screenPoint) {
    engine::Vector2 at;
    if (!ScreenToWorld(screenPoint, at)) return;
    isTouched = true;
    touchPos = at;
    engine::Collider2D* hit = FindPressedCollider(at);
    if (hit == nullptr) return;
    CheckDragObj(hit);
    CheckClickObj(hit);
    if (SummoningCircle* circle = hit->gameObject()->GetComponent<SummoningCircle>()) SetSelectedCircle(circle);
}

void Player::Release() {
    isTouched = false;
    I_Dragable* dragged = dragObj();
    // The drag is forgotten before OnDragEnd runs, so a call back into ForceDragEnd from there
    // finds nothing held and cannot end the same drag twice.
    dragObj_ = nullptr;
    if (dragged != nullptr) dragged->OnDragEnd();
}

void Player::DragTo(engine::Vector2 screenPoint) {
    engine::Vector2 at;
    if (!ScreenToWorld(screenPoint, at)) return;
    touchPos = at;
    if (I_Dragable* dragged = dragObj()) dragged->OnDrag(touchPos);
}

// Ends the drag as if the finger had lifted. A finger still down then moves nothing until the next
// press, since isTouched is false.
void Player::ForceDragEnd() { Release(); }

bool Player::IsUITouched() const {
    // A world without an interface system counts as not touched.
    const auto* ui = const_cast<engine::World&>(world()).FindSystem<engine::ui::UISystem>();
    return ui != nullptr && ui->IsAnyTouchOverUI();
}

// Returns the frontmost collider under the point, or null. Depth decides first, and among equal
// depths the place in draggableObjs_ does: with two circles at places 3 and 1, the one at 1 is
// taken.
engine::Collider2D* Player::FindPressedCollider(engine::Vector2 worldPoint) const {
    auto& physics = const_cast<engine::World&>(world()).GetSystem<engine::Physics2D>();
    const std::vector<engine::Collider2D*> hits =
        physics.OverlapPointAll(worldPoint, ClickLayer, kPressMinDepth, kPressMaxDepth);
    if (hits.empty()) return nullptr;
    // Circles stack at one depth; the one the player sees in front (dragged last) is taken.
    auto stackIndex = [this](const engine::Collider2D* c) {
        const auto* dragable = dynamic_cast<const engine::Behaviour*>(c->gameObject()->GetComponent<I_Dragable>());
        for (size_t i = 0; i < draggableObjs_.size(); ++i) {
            if (dragable != nullptr && draggableObjs_[i].get() == dragable) return i;
        }
        // Anything that cannot be dragged ranks behind every tracked piece of the same depth.
        return draggableObjs_.size();
    };
    const float topDepth = hits.front()->transform()->position().z;
    engine::Collider2D* best = hits.front();
    size_t bestIndex = stackIndex(best);
    for (engine::Collider2D* c : hits) {
        // Only the leading run of equal depth is compared, which relies on the hits arriving in
        // order of depth.
        if (c->transform()->position().z != topDepth) break;
        const size_t index = stackIndex(c);
        if (index < bestIndex) {
            best = c;
            bestIndex = index;
        }
    }
    return best;
}

void Player::CheckDragObj(engine::Collider2D* hit) {
    if (hit == nullptr) return;
    auto* dragable = hit->gameObject()->GetComponent<I_Dragable>();
    auto* behaviour = dynamic_cast<engine::Behaviour*>(dragable);
    // An object without the drag interface leaves dragObj_ alone, so pressing a plain clickable
    // picks nothing up.
    if (behaviour == nullptr) return;
    dragObj_ = behaviour;
    // Sorting at the moment of the press brings the piece to the front before it moves.
    SortDragObjsZOrder();
    if (engine::ui::Text* hint = PlacementInvalidText.get()) hint->gameObject()->SetActive(false);
    // The drag takes hold where the finger came down, so the circle keeps that point under the
    // finger from the first move on (a drag that began only at the first move would jump by it).
    dragable->OnDrag(touchPos);
}

void Player::CheckClickObj(engine::Collider2D* hit) {
    if (hit == nullptr) return;
    if (I_Clickable* clickable = hit->gameObject()->GetComponent<I_Clickable>()) clickable->OnClick();
}

// Does one thing for each press: closing a page ends the call, and only when nothing is open and
// no battle prompt applies does the app move to the background.
void Player::AndroidBackButton() {
    // An open page over the game closes first, the topmost first: the credits, then help.
    if (UI_CreditsPage::CloseOpen() || UI_HelpPage::CloseOpen()) return;
    GameManager* gm = GameManager::Instance.get();
    UI_LeaveBattle* prompt = LeaveBattlePrompt.get();
    if (gm != nullptr && gm->GetGameState() == GameState::GameStart && prompt != nullptr) {
        // Asked twice, the player has changed their mind: the second press closes the question.
        if (prompt->isOpen()) prompt->Stay();
        else prompt->Open();
        return;
    }
    world().GetSystem<engine::Input>().MoveToBackground();
}

// ---- the necromancer and the overlord ------------------------------------------------------------

void Player::SetNecromancerData(const SO_Necromancer* newNecromancerData, NecromancerSpriteGroup* newSprite) {
    necromancerData_ = newNecromancerData;
    necromancerSprite_ = newSprite;
}

// Falls back to the first character's data when none was chosen, so a battle can start without a
// visit to the selection screen.
const SO_Necromancer* Player::necromancerData() const {
    if (necromancerData_ != nullptr) return necromancerData_;
    const NecromancerSpriteGroup* first = necromancerSprite();
    return first != nullptr ? first->NecromancerData : nullptr;
}

NecromancerSpriteGroup* Player::necromancerSprite() const {
    if (necromancerSprite_) return necromancerSprite_.get();
    // Data set without a figure gives no figure, rather than the first character's, which could
    // belong to another necromancer.
    if (necromancerData_ != nullptr || Characters.empty()) return nullptr;
    return Characters.front().get();
}

const SO_Overlord* Player::BattleOverlordData() const {
    return overlordData != nullptr ? overlordData : NecromancerOverlordData;
}

Unit* Player::GetOverlord() const { return overlord_.get(); }

// Depth is set to 0 whatever the caller's spot was. A missing template is simply skipped, so data
// without powers needs no check before the call.
void Player::CreatePower(const PowerSystem* powerTemplate, engine::Vector2 at) {
    if (powerTemplate == nullptr) return;
    // Under the factory's object, so the battle's end clears it with everything else.
    ObjectFactory* factory = ObjectFactory::Instance.get();
    engine::Transform* parent = factory != nullptr ? factory->transform() : nullptr;
    engine::Instantiate(gameObject()->scene(), powerTemplate, engine::Vector3(at.x, at.y, 0.0f),
                        engine::Quaternion::identity(), parent);
}

void Player::SpawnOverlord() {
    // Must come before overlord_ is cleared, since it reaches the old champion through that
    // reference.
    RemoveListeners();
    overlord_ = nullptr;
    const engine::Transform* spot = OverlordSpawnPoint.get();
    const engine::Vector3 at3 = spot != nullptr ? spot->position() : transform()->position();
    const engine::Vector2 at{at3.x, at3.y};

    const SO_Overlord* data = BattleOverlordData();
    // These powers are created before the champion is, so they are already in place when it
    // appears.
    if (data != nullptr) {
        for (const PowerSystem* power : data->PrespawnPowers) CreatePower(power, at);
    }
    // An overlord chosen on the overlord page stands as its own unit type; otherwise the
    // necromancer side's champion does.
    const SO_Unit* unitData =
        overlordData != nullptr && overlordData->Overlord != nullptr ? overlordData->Overlord : NecromancerUnitData;
    ObjectFactory* factory = ObjectFactory::Instance.get();
    if (unitData == nullptr) {
        world().log().Warning("Player: no overlord unit (NecromancerUnitData) to spawn");
    } else if (factory != nullptr) {
        overlord_ = factory->SpawnUnitAtPoint(unitData, at, Prefixes::None);
    }
    // Without a champion the health label and listeners are skipped, while the effect and the
    // necromancer's power below still appear.
    if (Unit* champion = overlord_.get()) {
        if (Overlord* o = champion->GetComponent<Overlord>()) {
            o->InitOverlord(data, champion);
        } else {
            world().log().Error("Player: the overlord unit " + unitData->Key + " has no Overlord component; its death cannot end the battle");
        }
        UpdateHealthUI();
        if (HealthSystem* health = champion->Health) {
            health->OnDamageTaken.AddListener(this, [this](Unit* attacker, float damage, DamageTypes type) {
                OnOverlordTakeDamage(attacker, damage, type);
            });
            // Once the champion dies its events are let go, so later hits or heals no longer touch
            // the label.
            health->OnDeath.AddListener(this, [this] { RemoveListeners(); });
            health->OnHeal.AddListener(this, [this](float amount) { OnOverlordHeal(amount); });
        }
    }
    battle::SpawnVFX(PlayerSpawnVFX, at, 1.0f);

    const SO_Necromancer* necromancer = necromancerData();
    if (necromancer != nullptr && necromancer->PowerData != nullptr) {
        // The champion's actual position is preferred, as it may differ from the requested spot;
        // the spawn point serves when there is no champion.
        const engine::Vector3 c = overlord_ ? overlord_->transform()->position() : at3;
        CreatePower(necromancer->PowerData->PowerTemplate, {c.x, c.y});
    }
}

void Player::UpdateHealthUI() {
    const Unit* champion = overlord_.get();
    if (champion == nullptr || champion->Health == nullptr) return;
    SetText(Textbox_Health, engine::Format("{0:F0}/{1:F0}", champion->Health->GetHP(), champion->Health->GetMaxHP()));
}

void Player::OnOverlordTakeDamage(Unit*, float, DamageTypes) {
    const Unit* champion = overlord_.get();
    if (champion == nullptr || !champion->IsUnitAlive() || champion->Health == nullptr) return;
    // An invulnerable champion loses nothing, so the label is left as it is.
    if (champion->Health->GetIsInvulnerable()) return;
    UpdateHealthUI();
}

void Player::OnOverlordHeal(float) { UpdateHealthUI(); }

// Does nothing when the champion is already gone, so it can be called at any time, as
// SpawnOverlord does before the first champion exists.
void Player::RemoveListeners() {
    Unit* champion = overlord_.get();
    if (champion == nullptr || champion->Health == nullptr) return;
    champion->Health->OnDamageTaken.RemoveListeners(this);
    champion->Health->OnDeath.RemoveListeners(this);
    champion->Health->OnHeal.RemoveListeners(this);
}

// ---- fame ---------------------------------------------------------------------------------

int Player::GetFameXPToNextLevel(int fameLevel) {
    // From level 3 the need rises by 500 every three levels, as the division drops its remainder:
    // levels 3 to 5 ask for 700, levels 6 to 8 for 1200.
    switch (fameLevel) {
        case 0: return 25;
        case 1: return 50;
        case 2: return 100;
        default: return fameLevel / 3 * 500 + 200;
    }
}

// One large gain can pass several levels. At level 0 with 10 XP, a gain of 70 makes 80: 25 pay for
// level 1, 50 of the remaining 55 pay for level 2, and 5 are kept there. At the cap the loop ends
// and what is left over is dropped.
void Player::IncreaseFameXP(int amount) {
    int level = FameLevel;
    while (level < maxFameLevel_) {
        FameCurrXP += amount;
        int required = GetFameXPToNextLevel(level);
        if (FameCurrXP < required) return;
        amount = FameCurrXP - required;
        FameCurrXP = 0;
        FameLevel = level + 1;
        level += 1;
        if (amount <= 0) return;
    }
}

// ---- wanted and crisis levels ---------------------------------------------------------------

void Player::IncreaseWantedLevel() {
    if (WantedLevel < maxWantedLevel_) WantedLevel += 1;
}

void Player::IncreaseCrisisLevel() {
    // A cap below the level held (no elite waves known yet, or fewer than a save remembers)
    // stops the rise; it never takes the level away.
    const int raised = std::min(CrisisLevel + 1, std::min(CrisisLevelDefeated + 1, eliteWaveCount_));
    CrisisLevel = std::max(CrisisLevel, raised);
}

void Player::DecreaseCrisisLevel() { CrisisLevel = std::max(CrisisLevel - 1, 0); }

// Keeps the best result, so winning at a lower level later does not take it back.
void Player::IncreaseCrisisLevelDefeated() { CrisisLevelDefeated = std::max(CrisisLevelDefeated, CrisisLevel); }

// Grows in three stages: a fixed share for each level up to 10, then whole steps from 2 at level
// 11 to 5 at level 14, and a flat 10 from level 15. Negative levels count as 0.
float Player::GetSkullBonusModifier() const {
    if (CrisisLevel <= 10) return static_cast<float>(std::max(CrisisLevel, 0)) * GameConstants::skullBonusPerCrisisLevel;
    if (CrisisLevel <= 14) return static_cast<float>(CrisisLevel - 9);
    return 10.0f;
}

// ---- skulls and offerings ---------------------------------------------------------------------

void Player::AddSkulls(int amount) { Skulls = ClampSkulls(int64_t{Skulls} + amount); }

int Player::TotalUpgradeLevels() const {
    // Summed in 64 bits and clamped afterwards, so large stored levels cannot wrap the total.
    int64_t total = 0;
    for (const auto& [key, level] : MinionUpgrades) total += level;
    return static_cast<int>(std::clamp<int64_t>(total, 0, INT32_MAX));
}

// The price follows the upgrades bought across all minions, not those of one: with three bought,
// the next costs four times the base.
int Player::GetOfferingCost() const {
    int64_t t = TotalUpgradeLevels();
    return static_cast<int>(std::min<int64_t>(int64_t{GameConstants::offeringCost} * (t + 1), INT32_MAX));
}

// Adds up what the upgrades cost one after another. Three of them cost 1, 2 and 3 times the base,
// and 3 * 4 / 2 gives the same 6. It mirrors GetOfferingCost, so the two formulas must change
// together.
int Player::GetOfferingRefundAmount() const {
    int64_t t = TotalUpgradeLevels();
    return static_cast<int>(std::min<int64_t>(int64_t{GameConstants::offeringCost} * t * (t + 1) / 2, INT32_MAX));
}

void Player::Offering_UpgradeMinion(const std::string& key, int cost) {
    // The page checks the price; the balance still never leaves its range.
    Skulls = ClampSkulls(int64_t{Skulls} - cost);
    SetMinionUpgradeLevel(key, GetMinionUpgradeLevel(key) + 1);
}

void Player::ResetOfferings() {
    // The refund is worked out from the upgrade list, so it has to be paid before the list is
    // cleared. Whatever would pass the skull maximum is lost.
    Skulls = ClampSkulls(int64_t{Skulls} + GetOfferingRefundAmount());
    MinionUpgrades.clear();
}

// A minion that was never upgraded has no entry and counts as level 0.
int Player::GetMinionUpgradeLevel(const std::string& key) const {
    for (const auto& [k, level] : MinionUpgrades) {
        if (k == key) return level;
    }
    return 0;
}

// Overwrites an existing entry and adds one only for a new key. This keeps keys unique, which the
// total and the refund rely on to count each minion once.
void Player::SetMinionUpgradeLevel(const std::string& key, int level) {
    for (auto& [k, l] : MinionUpgrades) {
        if (k == key) {
            l = level;
            return;
        }
    }
    MinionUpgrades.emplace_back(key, level);
}

void Player::Describe(engine::TypeBuilder<Player>& t) {
    // Each string is the name its field is registered under, so renaming one here also means
    // changing the scene data that uses it.
    t.Field("PlayerDefaultData", &Player::PlayerDefaultData)
        .Field("NecromancerOverlordData", &Player::NecromancerOverlordData)
        .Field("NecromancerUnitData", &Player::NecromancerUnitData)
        .Field("Characters", &Player::Characters)
        .Field("GraveyardObject", &Player::GraveyardObject)
        .Field("CircleSpawnPoint", &Player::CircleSpawnPoint)
        .Field("OverlordSpawnPoint", &Player::OverlordSpawnPoint)
        .Field("Textbox_Health", &Player::Textbox_Health)
        .Field("PlayerSpawnVFX", &Player::PlayerSpawnVFX)
        .Field("ClickLayer", &Player::ClickLayer)
        .Field("LeaveBattlePrompt", &Player::LeaveBattlePrompt)
        .Field("Textbox_Essence", &Player::Textbox_Essence)
        .Field("Textbox_Level", &Player::Textbox_Level)
        .Field("SummonCircleButton", &Player::SummonCircleButton)
        .Field("SummonCircleButtonLabel", &Player::SummonCircleButtonLabel)
        .Field("SummonCircleButtonText", &Player::SummonCircleButtonText)
        .Field("LevelButton", &Player::LevelButton)
        .Field("LevelButtonText", &Player::LevelButtonText)
        .Field("RerollButton", &Player::RerollButton)
        .Field("RerollButtonText", &Player::RerollButtonText)
        .Field("StatusText", &Player::StatusText)
        .Field("PlacementInvalidText", &Player::PlacementInvalidText)
        .Field("CircleStatsPanel", &Player::CircleStatsPanel)
        .Field("LevelUpSFX", &Player::LevelUpSFX)
        .Field("CircleRankUpSFX", &Player::CircleRankUpSFX)
        .Field("SummonCircleSFX", &Player::SummonCircleSFX)
        .Field("CircleSoldSFX", &Player::CircleSoldSFX)
        .Field("EnterEditModeClickSFX", &Player::EnterEditModeClickSFX)
        .Field("ExitEditModeClickSFX", &Player::ExitEditModeClickSFX);
    // What the battle interface's buttons may call.
    t.Method("SpawnSummoningCircle", &Player::SpawnSummoningCircle)
        .Method("RerollSummoningCircle", &Player::RerollSummoningCircle)
        .Method("LevelUp", &Player::LevelUp)
        .Method("ToggleEditMode", &Player::ToggleEditMode)
        .Method("EnterEditMode", &Player::EnterEditMode)
        .Method("ExitEditMode", &Player::ExitEditMode)
        .Method("ShowTomeInfo", &Player::ShowTomeInfo);
}

}  // namespace game
