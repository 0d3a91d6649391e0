/*
 * Runs a summoning circle from creation to sale. InitializeCircle rolls the statistics, sizes the
 * circle and starts a routine that counts down and summons through the player. Edit mode switches
 * the collider on, and drags and trigger contacts then feed CheckCanPlace, which classes the spot
 * and hands the result to SetCanPlace for display. Ending a drag on an invalid spot starts
 * AutoAdjust, which pushes the circle off what it touches. Leaving edit mode either sells the
 * circle or marks it placed. Awake must come before InitializeCircle, which relies on the player
 * and collider radius found there.
 */
#include "game/circles/SummoningCircle.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/circles/SO_SummoningCircle.h"
#include "game/flow/GameConstants.h"
#include "game/flow/GameManager.h"
#include "game/necromancer/Player.h"
#include "game/units/BattleServices.h"
#include "game/units/SO_Unit.h"
#include "game/ui/LabelWriting.h"

namespace game {

namespace {

// The playable area the game manager holds, with the usual values when
// there is no game manager.
struct Area {
    float left = -10.0f, right = 10.0f, bottom = -19.0f, top = 23.0f;
};
Area PlayableArea() {
    Area a;
    if (const GameManager* gm = GameManager::Instance.get()) {
        // The values follow the member order of Area: left, right, bottom, top.
        a = {gm->Boundary_Left, gm->Boundary_Right, gm->Boundary_Bot, gm->Boundary_Top};
    }
    return a;
}

// Edges count as inside, so a rim probe lying exactly on the board's border still passes.
bool Contains(const engine::Rect& r, engine::Vector2 p) { return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax(); }

// A whole number drawn from [a, b], both ends included.
int DrawWhole(engine::Random& random, int a, int b) { return random.Range(a, b + 1); }

const engine::Color kValid{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kInvalid{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kWaiting{0.5f, 0.5f, 0.5f, 1.0f};
const engine::Color kSell{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

}  // namespace

// ---- creation -----------------------------------------------------------------------------

void SummoningCircle::Awake() {
    player_ = Player::Instance;
    if (Player* p = player_.get()) {
        if (engine::GameObject* board = p->GraveyardObject.get()) graveyardCollider_ = board->GetComponent<engine::Collider2D>();
        // Listening from creation, not from the first frame: a circle bought and placed within
        // one frame still hears the end of edit mode.
        p->OnEditModeEnter.AddListener(this, [this] { OnEditModeEnter(); });
        p->OnEditModeExit.AddListener(this, [this] { OnEditModeExit(); });
        subscribed_ = true;
    }
    // The radius is kept unscaled; InitializeCircle multiplies it by the final scale. Without a
    // collider, colliderRadius keeps its default of 1.
    myCollider_ = GetComponent<engine::CircleCollider2D>();
    if (engine::CircleCollider2D* c = myCollider_.get()) colliderRadius = c->radius;
}

void SummoningCircle::OnDestroy() { Unsubscribe(); }

// Called from both MarkDestroy and OnDestroy; the flag makes the second call do nothing. The
// player is looked up again because it may be gone before the circle.
void SummoningCircle::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (Player* p = player_.get()) {
        p->OnEditModeEnter.RemoveListeners(this);
        p->OnEditModeExit.RemoveListeners(this);
    }
}

// Each statistic is drawn from its band first, then improved by its bonus, then held to its
// minimum. The order of the draws is part of the result: swapping two of them gives different
// circles from the same random sequence.
RolledCircleStats SummoningCircle::RollStats(const CircleStats& band, const CircleBonuses& bonuses, int necromancerLevel,
                                             engine::Random& random) {
    using engine::Mathf::RoundToInt;
    RolledCircleStats s;
    int n = DrawWhole(random, RoundToInt(band.minSummonInterval), RoundToInt(band.maxSummonInterval));
    // The bonus applies after the whole-number draw and the product is floored: a draw of 7 with a
    // multiplier of 0.8 gives 5.6, so 5 seconds.
    s.summonInterval = std::max(std::floor(bonuses.summonTime * static_cast<float>(n)), GameConstants::minSummonTime);
    n = DrawWhole(random, band.minSummonAmount, band.maxSummonAmount);
    // Flooring means a small bonus can vanish on a small draw: 1.2 times 3 is 3.6, so still 3
    // minions, while 1.2 times 5 gives 6.
    s.summonAmount = std::max(static_cast<int32_t>(std::floor(bonuses.summonAmount * static_cast<float>(n))),
                              static_cast<int32_t>(GameConstants::minSummonAmount));
    n = DrawWhole(random, RoundToInt(band.minEssenceGeneration), RoundToInt(band.maxEssenceGeneration));
    s.xpGeneration = std::max(std::floor(bonuses.essence * static_cast<float>(n)), GameConstants::minEssence);
    // This bonus is added, not multiplied: a draw of 0.05 with a bonus of 0.2 gives 0.25. The
    // minimum depends on the necromancer's level and is tested first, so it wins over the maximum.
    float c = random.Range(band.minMutationChance, band.maxMutationChance) + bonuses.evolutionChance;
    float floor = GameConstants::GetMinEvolutionChance(necromancerLevel);
    s.evolutionChance = c < floor ? floor : std::min(c, GameConstants::maxEvolutionChance);
    // Size is the one improved statistic besides the evolution chance that is left unrounded.
    s.circleSize = std::max(random.Range(band.minSize, band.maxSize) * bonuses.size, GameConstants::minSize);
    return s;
}

void SummoningCircle::InitializeCircle(const SO_SummoningCircle* newSummonCircle, float newSellPrice) {
    summonCircleData_ = newSummonCircle;
    if (newSummonCircle == nullptr) {
        world().log().Error("SummoningCircle: no circle type to initialise with");
        return;
    }
    if (engine::ParticleSystem* idle = SummonCircleParticle.get()) {
        idle->sprite = newSummonCircle->CircleSprite;
        idle->startColor = newSummonCircle->CircleColor;
    }
    if (engine::SpriteRenderer* emblem = CircleEmblem.get()) {
        emblem->sprite = newSummonCircle->CircleSprite;
        emblem->color = newSummonCircle->CircleColor;
    }

    // The level is recorded once, so a circle keeps the statistics of the level it was made at.
    // Without a player it counts as level 0.
    level = player_ ? player_->level : 0;
    leveledIndex = newSummonCircle->LeveledIndex(level);
    CircleStats band;
    // LeveledIndex returns 0 for an empty list too, so the list is tested before it is indexed.
    // The default band then applies: size 1, an interval of 5 seconds and one minion.
    if (newSummonCircle->StatsLeveledList.empty()) {
        world().log().Error("SO_SummoningCircle " + newSummonCircle->id() + " has no StatsLeveledList; the circle rolls the plainest stats");
    } else {
        band = newSummonCircle->StatsLeveledList[static_cast<size_t>(leveledIndex)];
    }
    stats_ = RollStats(band, CircleManager::CurrentBonuses(), level, world().random());
    // Negative prices become 0 and fractions are dropped: 12.7 sells for 12.
    sellPrice_ = std::floor(std::max(newSellPrice, 0.0f));

    // The rolled size multiplies the scale the transform already has. The world radius follows
    // from it: a scale of 1.2 and a collider radius of 1.5 give 1.8.
    engine::Vector3 scale = transform()->localScale() * stats_.circleSize;
    transform()->SetLocalScale(scale);
    actualCircleRadius_ = scale.x * colliderRadius;

    WriteTexts();
    if (engine::SpriteRenderer* icon = minionSprite.get()) {
        icon->sprite = newSummonCircle->MinionToSummon != nullptr ? newSummonCircle->MinionToSummon->UI_Icon : nullptr;
    }

    // The four rim probes are offsets from the centre, not world positions; CheckCanPlace adds the
    // current position to them. At scale 1.2 each lies 1.8 away.
    const float s = scale.x;
    eastPoint = {1.5f * s, 0.0f};
    northPoint = {0.0f, 1.5f * s};
    westPoint = {-1.5f * s, 0.0f};
    southPoint = {0.0f, -1.5f * s};

    summonTimer = stats_.summonInterval;
    // A routine left from an earlier call is stopped first, since two running together would count
    // the timer down twice as fast.
    if (*summonRoutine_) StopRoutine(*summonRoutine_);
    *summonRoutine_ = StartRoutine(SummonRoutine());

    // The type starts as NotSet, so Default counts as a change on a new circle and its outline,
    // groups and reroll button are set up.
    SetCanPlace(PlacementType::Default);
    if (Player* p = player_.get()) {
        p->SetSelectedCircle(this);
        p->ShowMinionStatsPanel(true);
    }

    if (engine::ParticleSystem* ring = IntervalIndicator.get()) {
        // Lifetime and duration both equal the interval, so the ring's cycle matches the
        // countdown. Its size of 3 times the circle size is the diameter that goes with the
        // burst's radius of 1.5 times.
        ring->startLifetime = stats_.summonInterval;
        ring->duration = stats_.summonInterval;
        ring->startSize = stats_.circleSize * 3.0f;
        ring->Play();
    }
    if (engine::ParticleSystem* burst = SummonCompleteVFX.get()) burst->emissionRadius = stats_.circleSize * 1.5f;
}

void SummoningCircle::WriteTexts() {
    SetText(text_Interval, engine::FloatToString(stats_.summonInterval));
    SetText(text_Amount, std::to_string(stats_.summonAmount));
    SetText(text_XPGen, engine::Format("{0}/s", stats_.xpGeneration));
    // Shown as a whole percentage, rounded down: a chance of 0.127 reads 12%.
    SetText(text_Mutation, engine::Format("{0}%", static_cast<int>(std::floor(stats_.evolutionChance * 100.0f))));
    SetText(text_SellAmount, engine::FloatToString(sellPrice_));
}

engine::Vector2 SummoningCircle::position2D() const {
    engine::Vector3 p = transform()->position();
    return {p.x, p.y};
}

// ---- summons --------------------------------------------------------------------------------

engine::Routine SummoningCircle::SummonRoutine() {
    // Game time: the timer stands still while the game is paused (in edit mode too).
    for (;;) {
        co_await engine::WaitForSeconds(1.0f);
        // The timer moves in whole-second steps: an interval of 5 summons on the fifth tick. A
        // timer set to 0 from outside drops to -1 on the next tick and summons then.
        summonTimer -= 1.0f;
        if (summonTimer <= 0.0f) Summon();
    }
}

// Restarts the countdown and its ring before anything can return early, so a circle without a type
// keeps its rhythm but summons nothing. The evolution is looked up at each summon rather than
// stored with the circle.
void SummoningCircle::Summon() {
    summonTimer = stats_.summonInterval;
    if (engine::ParticleSystem* ring = IntervalIndicator.get()) {
        if (ring->isPlaying()) ring->Stop(true);
        ring->Play();
    }
    if (engine::ParticleSystem* burst = SummonCompleteVFX.get()) burst->Play();
    const SO_SummoningCircle* type = summonCircleData_;
    if (type == nullptr) return;
    const SO_Unit* evolution = battle::MinionEvolution(type->CircleBaseType);
    if (Player* p = player_.get()) {
        p->SummonMinion(type->MinionToSummon, static_cast<float>(stats_.summonAmount), evolution,
                        stats_.evolutionChance, position2D(), transform()->localScale().x);
    }
    if (CircleManager* cm = CircleManager::Instance.get()) cm->OnCircleSummoned.Invoke(this);
    battle::PlaySFX(SummonCompleteSFX, 1.0f, 128, 1, true);
}

// ---- edit mode --------------------------------------------------------------------------------

void SummoningCircle::OnEditModeEnter() {
    SetShown(EditGroup, true);
    if (engine::ParticleSystem* idle = SummonCircleParticle.get()) idle->gameObject()->SetActive(false);
    if (engine::CircleCollider2D* c = myCollider_.get()) c->SetEnabled(true);
}

void SummoningCircle::OnEditModeExit() {
    // The sale happens here, on leaving edit mode, not when the circle is dropped; until then it
    // can still be dragged back out of the sale zone. The return skips the steps that settle a
    // kept circle on the board.
    if (placementType == PlacementType::Sell) {
        if (Player* p = player_.get()) p->SellSummoningCircle(this);
        return;
    }
    SetShown(EditGroup, false);
    if (engine::ParticleSystem* idle = SummonCircleParticle.get()) idle->gameObject()->SetActive(true);
    if (engine::CircleCollider2D* c = myCollider_.get()) c->SetEnabled(false);
    // From now on the necromancer's spot is an ordinary obstacle for this circle, no longer the
    // place where it waits.
    hasBeenPlaced = true;
}

bool SummoningCircle::IsEditModeSpot(const engine::GameObject* object) const {
    // The necromancer's edit-mode spot is the click area the game manager switches on in battle.
    const GameManager* gm = GameManager::Instance.get();
    return gm != nullptr && object != nullptr && gm->EditModeClickCollider.get() == object;
}

void SummoningCircle::OnTriggerEnter2D(engine::Collider2D* other) {
    // The board itself is not an obstacle; counting it as a contact would make spots on it
    // invalid.
    if (other == nullptr || other == graveyardCollider_.get()) return;
    engine::GameObject* object = other->gameObject();
    if (!hasBeenPlaced && IsEditModeSpot(object)) isTouchingPlayerEditMode = true;
    // Each contact adds its own entry, so an object with two colliders can be listed twice.
    // OnTriggerExit2D removes one entry per exit to match.
    touchingObjects_.push_back(object);
    CheckCanPlace();
}

void SummoningCircle::OnTriggerExit2D(engine::Collider2D* other) {
    if (other == nullptr || other == graveyardCollider_.get()) return;
    engine::GameObject* object = other->gameObject();
    if (IsEditModeSpot(object)) isTouchingPlayerEditMode = false;
    auto it = std::find_if(touchingObjects_.begin(), touchingObjects_.end(),
                           [object](const engine::Ref<engine::GameObject>& r) { return r.handle() == object->handle(); });
    if (it != touchingObjects_.end()) touchingObjects_.erase(it);
    CheckCanPlace();
}

// ---- placement ----------------------------------------------------------------------------

engine::Rect SummoningCircle::GraveyardBounds() const {
    if (const engine::Collider2D* board = graveyardCollider_.get()) return board->bounds();
    const Area a = PlayableArea();
    return engine::Rect::MinMax({a.left, a.bottom}, {a.right, a.top});
}

// The waiting spot is tested before the board and the contacts. Otherwise a new circle would be
// Invalid merely for touching the necromancer's click area, which is also in the contact list.
void SummoningCircle::CheckCanPlace() {
    // Destroyed objects are dropped first, so that a neighbour that is gone does not keep the spot
    // invalid.
    std::erase_if(touchingObjects_, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    PlacementType result = PlacementType::Valid;
    if (isTouchingPlayerEditMode && !hasBeenPlaced) {
        const Player* p = player_.get();
        // Only the newest circle can be rerolled; an older one still unplaced on the spot is
        // Invalid.
        result = p != nullptr && p->GetLastCreatedCircle() == this ? PlacementType::Reroll : PlacementType::Invalid;
    } else {
        const engine::Rect board = GraveyardBounds();
        const engine::Vector2 at = position2D();
        // The top probe goes first, so a circle sticking out at both the top and a side is in the
        // sale zone rather than invalid. The bottom is measured against the playable area, not the
        // board's box.
        if (!Contains(board, at + northPoint)) result = PlacementType::Sell;
        else if (!Contains(board, at + eastPoint) || !Contains(board, at + westPoint)) result = PlacementType::Invalid;
        else if (at.y + southPoint.y < PlayableArea().bottom || !touchingObjects_.empty()) result = PlacementType::Invalid;
    }
    SetCanPlace(result);
}

void SummoningCircle::SetCanPlace(PlacementType newPlacementType) {
    // Drags call this repeatedly, and an unchanged type ends here, so the outline, groups and
    // reroll button are touched only on a change.
    if (newPlacementType == placementType) return;
    placementType = newPlacementType;
    engine::SpriteRenderer* outline = EditCircle.get();
    switch (newPlacementType) {
        case PlacementType::Valid:
            if (outline) outline->color = kValid;
            break;
        case PlacementType::Invalid:
            if (outline) outline->color = kInvalid;
            break;
        case PlacementType::Default:
        case PlacementType::Reroll:
            if (outline) outline->color = kWaiting;
            break;
        case PlacementType::Sell:
            if (outline) outline->color = kSell;
            break;
        case PlacementType::NotSet:
            break;
    }
    if (newPlacementType == PlacementType::Sell) ShowSellInfo();
    else HideSellInfo();
    SetShown(invalidGroup, newPlacementType == PlacementType::Invalid);
    CheckCanReroll();
}

// Only the newest circle may switch the player's single reroll button; otherwise dragging an older
// circle would hide or show it.
void SummoningCircle::CheckCanReroll() {
    Player* p = player_.get();
    if (p == nullptr || p->GetLastCreatedCircle() != this) return;
    p->ShowRerollButton(placementType == PlacementType::Default || placementType == PlacementType::Reroll);
}

void SummoningCircle::ShowSellInfo() {
    SetShown(sellGroup, true);
}

void SummoningCircle::HideSellInfo() {
    SetShown(sellGroup, false);
}

// Sideways the rim may pass the area's edge by 1.1: with left at -10 and a radius of 1.8, the
// centre stops at -9.3 and the rim at -11.1. At the bottom the rim stays 0.01 inside, and at the
// top it stops at the given limit.
engine::Vector2 SummoningCircle::ClampPosition(engine::Vector2 newPosition, float customTopBoundary) const {
    const Area a = PlayableArea();
    const float r = actualCircleRadius_;
    // Clamp, not std::clamp: a circle wider than the area must not make the bounds cross.
    return {engine::Mathf::Clamp(newPosition.x, a.left - 1.1f + r, a.right + 1.1f - r),
            engine::Mathf::Clamp(newPosition.y, a.bottom + r + 0.01f, customTopBoundary - r)};
}

void SummoningCircle::MoveTo(engine::Vector2 position) {
    engine::Vector3 p = transform()->position();
    transform()->SetPosition(engine::Vector3(position.x, position.y, p.z));
}

// Does nothing unless physics is stepped by script; in the other modes the engine steps it. The
// step delivers trigger contacts, and those call CheckCanPlace again.
void SummoningCircle::SimulatePhysics2D() {
    auto& physics = world().GetSystem<engine::Physics2D>();
    if (physics.simulationMode() == engine::SimulationMode2D::Script) physics.Simulate(world().time().fixedDeltaTime);
}

void SummoningCircle::OnDrag(engine::Vector2 touchPos) {
    if (isBeingDestroyed) return;
    if (!isDragging) {
        // The first call only records the grip, so the circle does not jump to the finger. Centre
        // (2, 0) touched at (3, 1) gives an offset of (-1, -1), and a later touch at (5, 1) moves
        // the centre to (4, 0).
        offset = position2D() - touchPos;
        isDragging = true;
        if (Player* p = player_.get()) {
            p->SetSelectedCircle(this);
            p->ShowMinionStatsPanel(false);
        }
        return;
    }
    const CircleManager* cm = CircleManager::Instance.get();
    const float top = cm != nullptr ? cm->SellTopY(PlayableArea().top) : PlayableArea().top;
    MoveTo(ClampPosition(touchPos + offset, top));
    // Checked on each move because the rim probes change with position even when no contact begins
    // or ends. The physics step afterwards brings the contacts up to date.
    CheckCanPlace();
    SimulatePhysics2D();
}

void SummoningCircle::OnDragEnd() {
    isDragging = false;
    offset = {0.0f, 0.0f};
    if (Player* p = player_.get()) p->ShowMinionStatsPanel(true);
    // The push budget starts afresh with each drop; AutoAdjust itself does not reset it.
    autoAdjustCounter = 0;
    AutoAdjust();
}

// Works in rounds: push away from each listed contact, step physics to refresh the contacts, and
// repeat while the spot is invalid. Pushes over all rounds share the limit of 25, so a crowded
// board may leave the circle invalid. The top limit here is the graveyard's, not the sale line
// that drags use.
void SummoningCircle::AutoAdjust() {
    const CircleManager* cm = CircleManager::Instance.get();
    const float top = cm != nullptr ? cm->GraveyardTopY(GraveyardBounds().yMax()) : GraveyardBounds().yMax();
    for (;;) {
        const Player* p = player_.get();
        // Only the selected circle moves, and only from an invalid spot; Sell and Reroll spots are
        // left as they are.
        if (isBeingDestroyed || p == nullptr || p->GetSelectedCircle() != this || placementType != PlacementType::Invalid) {
            return;
        }
        // The contacts change only when physics steps, after this round of pushes.
        const std::vector<engine::Ref<engine::GameObject>> touching = touchingObjects_;
        for (const engine::Ref<engine::GameObject>& ref : touching) {
            if (autoAdjustCounter > autoAdjustLimit - 1) break;
            const engine::GameObject* other = ref.get();
            if (other == nullptr) continue;
            float radius = 0.0f;
            if (const SummoningCircle* circle = other->GetComponent<SummoningCircle>()) {
                radius = circle->actualCircleRadius();
            } else if (const auto* c = other->GetComponent<engine::CircleCollider2D>()) {
                radius = c->radius * other->transform()->localScale().x;
            }
            const engine::Vector3 centre3 = other->transform()->position();
            const engine::Vector2 d = position2D() - engine::Vector2{centre3.x, centre3.y};
            const float distance = d.magnitude();
            // Coinciding centres give no direction, and dividing by their distance would fail, so
            // the direction is then zero.
            const engine::Vector2 direction = distance <= 0.00001f ? engine::Vector2{0.0f, 0.0f} : d * (1.0f / distance);
            // The push is the overlap plus a 0.01 gap: radii of 1.8 and 1.5 at distance 2.5 give
            // 0.81. The position is read anew for each contact, so later pushes build on earlier
            // ones.
            const float push = radius + actualCircleRadius_ - distance + 0.01f;
            MoveTo(ClampPosition(position2D() + direction * push, top));
            autoAdjustCounter += 1;
        }
        SimulatePhysics2D();
        if (!(autoAdjustCounter < autoAdjustLimit && !touchingObjects_.empty() && placementType == PlacementType::Invalid)) {
            return;
        }
    }
}

// Only the edit group changes depth; the circle's own z stays as it is, and MoveTo preserves it
// too.
void SummoningCircle::UpdateZOrder(float newZOrder) {
    if (engine::GameObject* g = EditGroup.get()) {
        engine::Vector3 p = g->transform()->localPosition();
        g->transform()->SetLocalPosition(engine::Vector3(p.x, p.y, newZOrder));
    }
}

// The flag stops further drags and pushes, and unsubscribing at once keeps a circle marked for
// destruction from reacting to the end of edit mode.
void SummoningCircle::MarkDestroy() {
    isBeingDestroyed = true;
    Unsubscribe();
    engine::Destroy(gameObject());
}

// Registers the designer fields only; rolled statistics and placement state are left out, since
// InitializeCircle and edit mode produce them.
void SummoningCircle::Describe(engine::TypeBuilder<SummoningCircle>& t) {
    t.Field("EditGroup", &SummoningCircle::EditGroup)
        .Field("EditCircle", &SummoningCircle::EditCircle)
        .Field("SummonCircleParticle", &SummoningCircle::SummonCircleParticle)
        .Field("IntervalIndicator", &SummoningCircle::IntervalIndicator)
        .Field("SummonCompleteVFX", &SummoningCircle::SummonCompleteVFX)
        .Field("SummonCompleteSFX", &SummoningCircle::SummonCompleteSFX)
        .Field("text_Interval", &SummoningCircle::text_Interval)
        .Field("text_Amount", &SummoningCircle::text_Amount)
        .Field("text_XPGen", &SummoningCircle::text_XPGen)
        .Field("text_Mutation", &SummoningCircle::text_Mutation)
        .Field("minionSprite", &SummoningCircle::minionSprite)
        .Field("text_SellAmount", &SummoningCircle::text_SellAmount)
        .Field("sellGroup", &SummoningCircle::sellGroup)
        .Field("invalidGroup", &SummoningCircle::invalidGroup)
        .Field("CircleEmblem", &SummoningCircle::CircleEmblem);
}

}  // namespace game
